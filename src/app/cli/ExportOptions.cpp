/*
 * Turns the parsed arguments of the export command into an ExportRequest. AddExportOptions
 * registers the two positionals, one value option per ValueOptions entry, the --outline flag and
 * the force option. ReadExportRequest must be called after the parser has parsed. It checks the
 * positionals and maps the output word through Kinds. Then applyOptions copies each option that is
 * given over the request's defaults, parses numbers with wholeNumbers and stops at the first
 * problem. A request is returned only once the plan, robot and card settings have passed their
 * validators.
 */
#include "app/cli/ExportOptions.h"

#include "app/cli/SavedProject.h"

#include <QColor>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// Pairs a command-line output word with its kind; ReadExportRequest compares the word exactly and
// case-sensitively against the second positional.
struct Kind {
    const char* word;
    ExportKind kind;
};
// Searched linearly by ReadExportRequest, so the order of entries does not matter, but each word
// must appear only once to be reachable.
constexpr Kind Kinds[] = {{"workplan", ExportKind::WorkPlan},
                          {"stats", ExportKind::Stats},
                          {"xlsx", ExportKind::Workbook},
                          {"cards", ExportKind::Cards},
                          {"robot", ExportKind::Robot}};

// Every entry becomes an option that takes a value; flags without a value (--outline and the force
// option) are added separately in AddExportOptions.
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

// The whole numbers of an option ("18", "3x3", "2,1"), exactly `count` of them, or the message
// naming the option and the form it expects.
std::variant<std::vector<int>, QString> wholeNumbers(const QCommandLineParser& p,
                                                     const QString& name, qsizetype count,
                                                     const QString& form) {
    // Any x, X or comma, with spaces around it, splits the numbers, so "3x3", "3 X 3" and "2, 1"
    // each give two parts; a single number has no separator and gives one part.
    static const QRegularExpression separator(QStringLiteral("\\s*[xX,]\\s*"));
    const QString text = p.value(name);
    // An empty value still splits into one empty part, which then fails toInt and is refused
    // rather than read as zero.
    const QStringList parts = text.trimmed().split(separator);
    const auto refuse = [&] {
        return QStringLiteral("--%1 expects %2, got '%3'.").arg(name, form, text);
    };
    // The count is checked before any conversion, so "3x3" given to a one-number option such as
    // --page-size is refused instead of being cut to 3.
    if (parts.size() != count) return refuse();
    std::vector<int> values;
    for (const QString& part : parts) {
        bool ok = false;
        // Negative numbers convert successfully here; ranges are left to the page check and the
        // validators at the end of applyOptions.
        values.push_back(part.toInt(&ok));
        if (!ok) return refuse();
    }
    return values;
}

// Reads the options into request; the first problem found, if any.
std::optional<QString> applyOptions(const QCommandLineParser& p, ExportRequest& r) {
    const auto has = [&p](const char* name) { return p.isSet(QLatin1String(name)); };
    // Reads option `name` into the targets when it is given.
    const auto read = [&](const char* name, const char* form,
                          std::initializer_list<int*> targets) -> std::optional<QString> {
        // An option that is not given leaves its targets at the defaults the request already
        // holds.
        if (!has(name)) return std::nullopt;
        auto value =
            wholeNumbers(p, QLatin1String(name), qsizetype(targets.size()), QLatin1String(form));
        if (auto* problem = std::get_if<QString>(&value)) return *problem;
        const std::vector<int>& numbers = std::get<std::vector<int>>(value);
        std::size_t i = 0;
        // numbers has exactly targets.size() entries, because wholeNumbers refused any other
        // count, so the index cannot run past the end.
        for (int* target : targets) *target = numbers[i++];
        return std::nullopt;
    };

    r.out = p.value(QStringLiteral("out"));
    // Only guide cards may leave --out empty; the header gives the project's GuideCard folder as
    // their default.
    if (r.out.isEmpty() && r.kind != ExportKind::Cards)
        return QStringLiteral("--out PATH is required.");
    if (auto e = read("pages", "HxV", {&r.plan.pagesH, &r.plan.pagesV})) return e;
    if (auto e = read("page-size", "a whole number", {&r.plan.pagePixels})) return e;
    // The text size is read as a whole number through an int and then written back into the float
    // field.
    int textSize = static_cast<int>(r.plan.fontSize);
    if (auto e = read("id-text-size", "a whole number", {&textSize})) return e;
    r.plan.fontSize = static_cast<float>(textSize);
    // Set on every call: tile colours are filled unless --outline is given.
    r.plan.fillTileColor = !has("outline");
    if (has("page")) {
        // The page is stored both as the work plan's single page and as the robot's page; without
        // --page, r.page stays empty and the robot page keeps its default.
        PageIndex page{};
        if (auto e = read("page", "X,Y", {&page.x, &page.y})) return e;
        // Negative page numbers are refused here; "-1,0" is refused with this message.
        if (page.x < 0 || page.y < 0) return QStringLiteral("Page numbers start at 0.");
        r.page = page;
        r.robot.pageX = page.x;
        r.robot.pageY = page.y;
    }
    if (auto e = read("tiles-per-page", "WxH", {&r.robot.tilesAcross, &r.robot.tilesDown}))
        return e;
    // An absent --feeders gives an empty string, which the request treats as the table kept in the
    // settings; the file itself is not read here.
    r.feederFile = p.value(QStringLiteral("feeders"));
    r.force = has("force");
    if (auto e = read("indicators", "a whole number", {&r.cards.indicatorCount})) return e;
    if (auto e = read("radius", "a whole number", {&r.cards.indicatorRadius})) return e;
    if (auto e = read("line-size", "a whole number", {&r.cards.indicatorLineSize})) return e;
    if (has("color")) {
        const QString text = p.value(QStringLiteral("color"));
        const QColor colour = QColor::fromString(text);
        // QColor::fromString also accepts colour names such as "green", so the leading '#' is
        // required as well; any '#' form that QColor reads passes.
        if (!colour.isValid() || !text.startsWith(u'#'))
            return QStringLiteral("--color expects #RRGGBB, got '%1'.").arg(text);
        // The alpha is forced to opaque while red, green and blue are kept: #00ff00 becomes
        // 0xFF00FF00.
        r.cards.indicatorColor = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    }
    if (has("seed")) {
        bool ok = false;
        // Without --seed, r.seed stays empty; a value that does not convert returns the problem
        // before the request is used.
        r.seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            return QStringLiteral("--seed expects a whole number, got '%1'.")
                .arg(p.value(QStringLiteral("seed")));
    }
    // All three validators run whatever the kind, so a bad card option such as --radius 5 also
    // refuses a work plan export.
    if (auto problem = ValidateWorkPlanControls(r.plan)) return problem;
    if (auto problem = ValidateRobotPageSetup(r.robot)) return problem;
    return ValidatePosCardOptions(r.cards);
}

} // namespace

void AddExportOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QStringLiteral("The project file (Mosaic.Prj)."));
    parser.addPositionalArgument(QStringLiteral("output"),
                                 QStringLiteral("workplan, stats, xlsx, cards or robot."));
    // Each table entry is added with its value name, so the help shows, for example, "--pages
    // <hxv>".
    for (const OptionSpec& option : ValueOptions)
        parser.addOption({QLatin1String(option.name), QLatin1String(option.description),
                          QLatin1String(option.valueName)});
    parser.addOption({QStringLiteral("outline"),
                      QStringLiteral("Work plan numbers over cell outlines instead of tile "
                                     "colours.")});
    // applyOptions reads this option by the name "force".
    parser.addOption(ForceOverwriteOption());
}

std::variant<ExportRequest, QString> ReadExportRequest(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    // Exactly two positionals are needed: the project, then the output word.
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
    // The problem text becomes the QString alternative of the result.
    if (auto problem = applyOptions(parser, request)) return *problem;
    return request;
}
