#include "app/cli/ExportOptions.h"

#include <QColor>
#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

struct Kind {
    const char* word;
    ExportKind kind;
};
constexpr Kind Kinds[] = {{"workplan", ExportKind::WorkPlan},
                          {"stats", ExportKind::Stats},
                          {"xlsx", ExportKind::Workbook},
                          {"cards", ExportKind::Cards},
                          {"robot", ExportKind::Robot}};

struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* description;
};

constexpr OptionSpec ValueOptions[] = {
    {"out", "path",
     "Where to write: workplan, a folder for the pages; stats, the list picture name (a folder "
     "takes TileCountList.jpg); xlsx, the workbook (a folder takes TileCountList.xlsx); cards, a "
     "folder (default: GuideCard in the project folder); robot, a folder for every page, or with "
     "--page a file (a folder takes Robot_XnYm.txt)."},
    {"pages", "hxv", "Work plan pages across and down, at least 1 each (default 3x3)."},
    {"page-size", "pixels", "Work plan page size: 1000, 2000 or 4000 (default 1000)."},
    {"id-text-size", "pixels", "Tile number text size of the work plan pages (default 18)."},
    {"page", "x,y", "Work plan or robot code of this page alone, counted from 0."},
    {"tiles-per-page", "wxh", "Robot code: caps across and down a page (default 10x10)."},
    {"feeders", "file",
     "Robot code: feeder table, a line \"feeder X Y\" per feeder (default: the table the "
     "program keeps in its settings)."},
    {"indicators", "n", "Guide cards: position indicators per card, 1 to 5 (default 2)."},
    {"radius", "pixels", "Guide cards: indicator radius, from 20 (default 50)."},
    {"line-size", "pixels", "Guide cards: indicator line size, 1 to 10 (default 5)."},
    {"color", "#rrggbb", "Guide cards: indicator colour (default #00ff00)."},
    {"seed", "n", "Guide cards: seed of the random generator for the indicator places."},
};

// A whole number, or the message naming the option.
std::variant<int, QString> wholeNumber(const QCommandLineParser& p, const QString& name) {
    bool ok = false;
    const int value = p.value(name).toInt(&ok);
    if (ok) return value;
    return QStringLiteral("--%1 expects a whole number, got '%2'.").arg(name, p.value(name));
}

// Two whole numbers joined by separator ("3x3", "2,1"), or the message naming the option.
std::variant<std::pair<int, int>, QString> numberPair(const QCommandLineParser& p,
                                                      const QString& name, const QString& form) {
    static const QRegularExpression pair(QStringLiteral("^(-?\\d+)\\s*[xX,]\\s*(-?\\d+)$"));
    const QRegularExpressionMatch m = pair.match(p.value(name).trimmed());
    bool okA = false, okB = false;
    const int a = m.hasMatch() ? m.captured(1).toInt(&okA) : 0;
    const int b = m.hasMatch() ? m.captured(2).toInt(&okB) : 0;
    if (okA && okB) return std::pair{a, b};
    return QStringLiteral("--%1 expects %2, got '%3'.").arg(name, form, p.value(name));
}

// Reads the options into request; the first problem found, if any.
std::optional<QString> applyOptions(const QCommandLineParser& p, ExportRequest& r) {
    const auto has = [&p](const char* name) { return p.isSet(QLatin1String(name)); };
    const auto whole = [&](const char* name, int& target) -> std::optional<QString> {
        if (!has(name)) return std::nullopt;
        auto value = wholeNumber(p, QLatin1String(name));
        if (auto* problem = std::get_if<QString>(&value)) return *problem;
        target = std::get<int>(value);
        return std::nullopt;
    };
    const auto pairOf = [&](const char* name, const char* form, int& a,
                            int& b) -> std::optional<QString> {
        if (!has(name)) return std::nullopt;
        auto value = numberPair(p, QLatin1String(name), QLatin1String(form));
        if (auto* problem = std::get_if<QString>(&value)) return *problem;
        std::tie(a, b) = std::get<std::pair<int, int>>(value);
        return std::nullopt;
    };

    r.out = p.value(QStringLiteral("out"));
    if (r.out.isEmpty() && r.kind != ExportKind::Cards)
        return QStringLiteral("--out PATH is required.");
    if (auto e = pairOf("pages", "HxV", r.plan.pagesH, r.plan.pagesV)) return e;
    if (auto e = whole("page-size", r.plan.pagePixels)) return e;
    int textSize = static_cast<int>(r.plan.fontSize);
    if (auto e = whole("id-text-size", textSize)) return e;
    r.plan.fontSize = static_cast<float>(textSize);
    r.plan.fillTileColor = !has("outline");
    if (has("page")) {
        PageIndex page{};
        if (auto e = pairOf("page", "X,Y", page.x, page.y)) return e;
        if (page.x < 0 || page.y < 0) return QStringLiteral("Page numbers start at 0.");
        r.page = page;
        r.robot.pageX = page.x;
        r.robot.pageY = page.y;
    }
    if (auto e = pairOf("tiles-per-page", "WxH", r.robot.tilesAcross, r.robot.tilesDown)) return e;
    r.feederFile = p.value(QStringLiteral("feeders"));
    if (auto e = whole("indicators", r.cards.indicatorCount)) return e;
    if (auto e = whole("radius", r.cards.indicatorRadius)) return e;
    if (auto e = whole("line-size", r.cards.indicatorLineSize)) return e;
    if (has("color")) {
        const QString text = p.value(QStringLiteral("color"));
        const QColor colour = QColor::fromString(text);
        if (!colour.isValid() || !text.startsWith(u'#'))
            return QStringLiteral("--color expects #RRGGBB, got '%1'.").arg(text);
        r.cards.indicatorColor = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    }
    if (has("seed")) {
        bool ok = false;
        r.seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("--seed expects a whole number, got '%1'.")
                .arg(p.value(QStringLiteral("seed")));
    }
    if (auto problem = ValidateWorkPlanControls(r.plan)) return problem;
    if (auto problem = ValidateRobotPageSetup(r.robot)) return problem;
    return ValidatePosCardOptions(r.cards);
}

} // namespace

ExportParse ParseExportArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a production output of a saved project: the work plan pages (workplan), the tile "
        "count list as pictures (stats) or as a spreadsheet (xlsx), the guide cards (cards) or the "
        "robot code (robot)."));
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QStringLiteral("The project file (Mosaic.Prj)."));
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("workplan, stats, xlsx, cards or robot."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    for (const OptionSpec& option : ValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                            QLatin1String(option.description),
                                            QLatin1String(option.valueName)));
    parser.addOption(QCommandLineOption(
        QStringLiteral("outline"),
        QStringLiteral("Work plan numbers over cell outlines instead of tile colours.")));

    if (!parser.parse(QStringList{QStringLiteral("verlanto export")} + arguments))
        return parser.errorText();
    if (parser.isSet(help)) return HelpRequest{parser.helpText()};
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return QStringLiteral("Give a project and an output (see verlanto export --help).");

    ExportRequest request;
    request.project = positional[0];
    const auto kind = std::find_if(std::begin(Kinds), std::end(Kinds), [&](const Kind& k) {
        return positional[1] == QLatin1String(k.word);
    });
    if (kind == std::end(Kinds))
        return QStringLiteral("Unknown output '%1': workplan, stats, xlsx, cards or robot.")
            .arg(positional[1]);
    request.kind = kind->kind;
    if (auto problem = applyOptions(parser, request)) return *problem;
    return request;
}
