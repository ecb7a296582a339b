#include "app/cli/CreateOptions.h"

#include <QColor>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

struct OptionError {
    QString message;
};

double number(const QCommandLineParser& parser, const QString& name) {
    bool ok = false;
    const QString text = parser.value(name);
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw OptionError{QStringLiteral("--%1 expects a number, got '%2'.").arg(name, text)};
    return value;
}

int wholeNumber(const QCommandLineParser& parser, const QString& name) {
    bool ok = false;
    const QString text = parser.value(name);
    const int value = text.toInt(&ok);
    if (!ok)
        throw OptionError{QStringLiteral("--%1 expects a whole number, got '%2'.").arg(name, text)};
    return value;
}

// One of the given words (the first means true), or "off" for an optional number.
bool choice(const QCommandLineParser& parser, const QString& name, const QString& yes,
            const QString& no) {
    const QString text = parser.value(name).toLower();
    if (text == yes) return true;
    if (text == no) return false;
    throw OptionError{
        QStringLiteral("--%1 expects %2 or %3, got '%4'.").arg(name, yes, no, parser.value(name))};
}

QList<double> numberList(const QCommandLineParser& parser, const QString& name, qsizetype minCount,
                         qsizetype maxCount, const QString& form) {
    const auto refuse = [&] {
        return OptionError{
            QStringLiteral("--%1 expects %2, got '%3'.").arg(name, form, parser.value(name))};
    };
    const QStringList parts = parser.value(name).split(u',');
    if (parts.size() < minCount || parts.size() > maxCount) throw refuse();
    QList<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) throw refuse();
        values.append(value);
    }
    return values;
}

// "N" or "off": nothing for off.
std::optional<int> wholeNumberOrOff(const QCommandLineParser& parser, const QString& name) {
    if (parser.value(name).compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return wholeNumber(parser, name);
}

struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* description;
};

constexpr OptionSpec ValueOptions[] = {
    {"out", "folder", "The project folder to write (required)."},
    {"library", "name|path", "Tile library by name or folder (default: the first listed)."},
    {"pattern", "name|path", "Pattern by file name or path (default: the third listed)."},
    {"grid", "colsxrows", "Grid of caps, 5 to 100 each way (default 60x60)."},
    {"circles", "n", "Circle Count for --rings, 10 to 40 (default 30)."},
    {"r-start", "x", "R Start in pixels for --rings, 0 to 100 (default 20)."},
    {"r-inc", "x", "R Increment in pixels for --rings, 0 to 400 (default 50)."},
    {"tangent", "x", "Tangent Space in pixels for --rings, above 0 to 400 (default 50)."},
    {"divisor", "n", "Common Divisor for --rings, 0 to 100 (default 2)."},
    {"cap-size", "px", "Cap Size in pixels, 0.1 to 400 (default 50)."},
    {"gap", "h[,v]", "Gap sizes in pixels, 0 to 100 (default 0.5)."},
    {"enhance", "f", "Enhance factor of the source colours, 1 to 2 (default 1.2)."},
    {"crop", "l,t,r,b", "Crop of the picture in its pixels (default: automatic crop)."},
    {"order", "random|scanline", "Searching order (default random)."},
    {"dither", "on|off", "Dither rendering (default on)."},
    {"dither-level", "0..100", "Dither strength in percent (default 100)."},
    {"match", "light-rgb|rgb", "Colour matching (default light-rgb)."},
    {"weight-light", "f", "Weight of Light Factor, 0.5 to 5 (default 0.795)."},
    {"weight-color", "f", "Weight of Color Factor, 0.5 to 5 (default 0.795)."},
    {"random-level", "n", "Randomize Level, 1 to 100 (default 10)."},
    {"repeat-max", "n|off", "Limit Max tile count, 1 to 100000 or off (default 500)."},
    {"repeat-radius", "n|off", "Limit Repeat Radius in cells, 0 to 100 or off (default off)."},
    {"color-adjust", "f", "Tile colour adjustment, 0.01 to 0.25 (default 0.17)."},
    {"alpha-blend", "f", "Alpha blend with the picture, 0.01 to 0.25 (default 0.17)."},
    {"background", "grout|picture", "Background filling (default grout)."},
    {"grout-color", "#rrggbb", "Grout colour (default #a9a9a9)."},
    {"seed", "n", "Seed of the random generator, to repeat a run exactly."},
};

void applyOptions(const QCommandLineParser& p, CreateRequest& r) {
    WizardSettings& s = r.settings;
    TRenderOptions& o = s.options;
    const auto has = [&p](const char* name) { return p.isSet(QLatin1String(name)); };
    r.outFolder = p.value(QStringLiteral("out"));
    if (r.outFolder.isEmpty()) throw OptionError{QStringLiteral("--out FOLDER is required.")};
    r.library = p.value(QStringLiteral("library"));
    r.pattern = p.value(QStringLiteral("pattern"));
    if (has("grid")) {
        static const QRegularExpression grid(QStringLiteral("^(\\d+)[xX](\\d+)$"));
        const auto m = grid.match(p.value(QStringLiteral("grid")));
        if (!m.hasMatch())
            throw OptionError{QStringLiteral("--grid expects COLSxROWS, got '%1'.")
                                  .arg(p.value(QStringLiteral("grid")))};
        s.grid.columns = m.captured(1).toInt();
        s.grid.rows = m.captured(2).toInt();
    }
    s.rings = has("rings");
    if (has("circles")) s.ring.circles = wholeNumber(p, QStringLiteral("circles"));
    if (has("r-start")) s.ring.rStart = number(p, QStringLiteral("r-start"));
    if (has("r-inc")) s.ring.rIncrement = number(p, QStringLiteral("r-inc"));
    if (has("tangent")) s.ring.tangentSpace = number(p, QStringLiteral("tangent"));
    if (has("divisor")) s.ring.commonDivisor = wholeNumber(p, QStringLiteral("divisor"));
    if (has("cap-size")) s.capSize = number(p, QStringLiteral("cap-size"));
    if (has("gap")) {
        const auto gaps = numberList(p, QStringLiteral("gap"), 1, 2, QStringLiteral("H[,V]"));
        s.grid.gapH = gaps[0];
        s.grid.gapV = gaps.value(1, gaps[0]);
    }
    if (has("enhance")) s.enhance = number(p, QStringLiteral("enhance"));
    if (has("crop")) {
        const auto c = numberList(p, QStringLiteral("crop"), 4, 4, QStringLiteral("L,T,R,B"));
        r.crop = TRectF{float(c[0]), float(c[1]), float(c[2]), float(c[3])};
    }
    if (has("order"))
        o.ScanlineSearch = choice(p, QStringLiteral("order"), QStringLiteral("scanline"),
                                  QStringLiteral("random"));
    if (has("dither"))
        o.DitherOn =
            choice(p, QStringLiteral("dither"), QStringLiteral("on"), QStringLiteral("off"));
    if (has("dither-level")) {
        const int level = wholeNumber(p, QStringLiteral("dither-level"));
        if (level < 0 || level > 100)
            throw OptionError{
                QStringLiteral("--dither-level must lie between 0 and 100 (got %1).").arg(level)};
        o.DitherLevel = float(level) / 100;
    }
    if (has("match"))
        o.RgbMatch =
            choice(p, QStringLiteral("match"), QStringLiteral("rgb"), QStringLiteral("light-rgb"));
    if (has("weight-light")) o.WeightL = float(number(p, QStringLiteral("weight-light")));
    if (has("weight-color")) o.WeightC = float(number(p, QStringLiteral("weight-color")));
    if (has("random-level")) o.RandomLevel = wholeNumber(p, QStringLiteral("random-level"));
    o.UseAll = has("use-all");
    if (has("repeat-max")) {
        const auto limit = wholeNumberOrOff(p, QStringLiteral("repeat-max"));
        o.RepeatMaxOn = limit.has_value();
        if (limit) o.RepeatMax = *limit;
    }
    if (has("repeat-radius")) {
        const auto radius = wholeNumberOrOff(p, QStringLiteral("repeat-radius"));
        o.RepeatRadiusOn = radius.has_value();
        if (radius) o.RepeatRadius = *radius;
    }
    if (has("color-adjust")) o.ColorAdjust = number(p, QStringLiteral("color-adjust"));
    if (has("alpha-blend")) o.AlphaBlend = number(p, QStringLiteral("alpha-blend"));
    if (has("background"))
        o.MainImageBackground = choice(p, QStringLiteral("background"), QStringLiteral("picture"),
                                       QStringLiteral("grout"));
    if (has("grout-color")) {
        const QColor colour = QColor::fromString(p.value(QStringLiteral("grout-color")));
        if (!colour.isValid() || !p.value(QStringLiteral("grout-color")).startsWith(u'#'))
            throw OptionError{QStringLiteral("--grout-color expects #RRGGBB, got '%1'.")
                                  .arg(p.value(QStringLiteral("grout-color")))};
        o.GroutColor = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    }
    if (has("seed")) {
        bool ok = false;
        const quint64 seed = p.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok)
            throw OptionError{QStringLiteral("--seed expects a whole number, got '%1'.")
                                  .arg(p.value(QStringLiteral("seed")))};
        r.seed = seed;
    }
}

} // namespace

CreateParse ParseCreateArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a mosaic of caps from PICTURE and writes its project folder."));
    parser.addPositionalArgument(QStringLiteral("picture"),
                                 QStringLiteral("The source picture (JPEG, PNG or BMP)."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    for (const OptionSpec& option : ValueOptions)
        parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                            QLatin1String(option.description),
                                            QLatin1String(option.valueName)));
    parser.addOption(QCommandLineOption(QStringLiteral("rings"),
                                        QStringLiteral("Concentric circles instead of a grid.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("use-all"), QStringLiteral("Place every tile once before the others.")));

    if (!parser.parse(QStringList{QStringLiteral("verlanto create")} + arguments))
        return parser.errorText();
    if (parser.isSet(help)) return HelpRequest{parser.helpText()};
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        return QStringLiteral("Give exactly one picture (see verlanto create --help).");

    CreateRequest request;
    request.picture = positional.first();
    try {
        applyOptions(parser, request);
    } catch (const OptionError& error) {
        return error.message;
    }
    if (auto problem = ValidateWizardSettings(request.settings)) return *problem;
    return request;
}
