/*
 * Turns the arguments of the create command into a CreateRequest. addOptions registers the
 * options, taking the help text of most of them from the wizard's setting rows, and
 * ParseCreateArguments hands them to the shared parser. applyOptions then reads them into the
 * request, with applyGrid and applyRows as its helpers. Each helper throws OptionError at the
 * first bad value, and only ParseCreateArguments catches it, turning it into the one-line QString
 * of the CreateParse variant. Options that are not given leave the request's fields as
 * constructed. ValidateWizardSettings runs last and checks the settings as a whole.
 */
#include "app/cli/CreateOptions.h"

#include "app/cli/CommandParser.h"

#include <QColor>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <cmath>

namespace {

// The command name passed to the shared parsing, help and "see help" helpers, so that their texts
// name create.
const QString Command = QStringLiteral("create");

// Thrown by every parsing helper and caught only in ParseCreateArguments, so the first bad option
// ends parsing and its message becomes the result.
struct OptionError {
    QString message;
};

// Gives the option as it is typed, e.g. "gap" becomes "--gap", for use in messages.
QString dashed(const QString& name) {
    return QStringLiteral("--") + name;
}

// The number text gives, checked against row; option names the option in messages.
double rowValue(const QString& text, const SettingRow& row, const QString& option) {
    bool ok = false;
    // Whole-number rows parse with toInt, so "12.5" for such a row fails and is refused rather
    // than truncated; the int is then widened to double.
    const double value = row.decimals == 0 ? text.toInt(&ok) : text.toDouble(&ok);
    // The isfinite check keeps infinities and NaN out of the row's range check below.
    if (!ok || !std::isfinite(value))
        throw OptionError{QStringLiteral("%1 expects %2, got '%3'.")
                              .arg(dashed(option),
                                   row.decimals == 0 ? QStringLiteral("a whole number")
                                                     : QStringLiteral("a number"),
                                   text)};
    // The row's own check returns a non-empty text for a value it does not accept; that text is
    // refused as it stands, and the value is never clamped.
    if (QString problem = row.problem(value); !problem.isEmpty())
        throw OptionError{dashed(option) + QStringLiteral(": ") + problem};
    return value;
}

// One of the given words (the first means true).
bool choice(const QCommandLineParser& parser, const QString& name, const QString& yes,
            const QString& no) {
    // The value is lowered first, so "ON" matches "on", but the message quotes the value as typed.
    const QString text = parser.value(name).toLower();
    if (text == yes) return true;
    if (text == no) return false;
    throw OptionError{QStringLiteral("%1 expects %2 or %3, got '%4'.")
                          .arg(dashed(name), yes, no, parser.value(name))};
}

// Splits the value at commas and accepts it only if the number of parts lies between minCount and
// maxCount, inclusive: with 1 and 2, "3" and "3,4" pass but "3,4,5" is refused.
QList<double> numberList(const QCommandLineParser& parser, const QString& name, qsizetype minCount,
                         qsizetype maxCount, const QString& form) {
    // Count errors and number errors both give this message, which quotes the whole value.
    const auto refuse = [&] {
        return OptionError{
            QStringLiteral("%1 expects %2, got '%3'.").arg(dashed(name), form, parser.value(name))};
    };
    const QStringList parts = parser.value(name).split(u',');
    if (parts.size() < minCount || parts.size() > maxCount) throw refuse();
    QList<double> values;
    for (const QString& part : parts) {
        bool ok = false;
        // Trimming each part lets "3, 4" pass as well as "3,4".
        const double value = part.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value)) throw refuse();
        values.append(value);
    }
    return values;
}

// "Cap Size (Pixel), 0.1 to 400 pixel (default 50)."
QString rowHelp(const SettingRow& row) {
    // Captions such as "Cap Size (Pixel)" name their unit already.
    const QString caption = QLatin1String(row.caption);
    // The unit is added only when it is non-empty and the caption does not already contain it,
    // ignoring case.
    const QString unit =
        *row.unit && !caption.contains(QLatin1String(row.unit), Qt::CaseInsensitive)
            ? QStringLiteral(" ") + QLatin1String(row.unit)
            : QString();
    // Switchable rows get ", or off" after the range, matching the "|off" value name that
    // addOptions gives them.
    return QStringLiteral("%1, %2%3%4 (default %5).")
        .arg(caption, row.rangeText(), unit,
             row.switchable ? QStringLiteral(", or off") : QString(), row.defaultText());
}

// Options whose values applyOptions reads by hand, unlike the options that come from setting rows.
struct ChoiceOption {
    const char* name;
    const char* valueName;
    const char* description;
};

// Only the help texts state defaults; applyOptions reads each of these options only when it is
// set, so an unset option keeps the request's own default.
constexpr ChoiceOption ChoiceOptions[] = {
    {"out", "folder", "The project folder to write (required)."},
    {"library", "name|path",
     "Tile library by name or folder name, looked for in the built-in and the user's library "
     "folders, or the path of a library folder (default: the first listed)."},
    {"pattern", "name|path", "Pattern by file name or path (default: the third listed)."},
    {"crop", "l,t,r,b", "Crop of the picture in its pixels (default: automatic crop)."},
    {"order", "random|scanline", "Searching order (default random)."},
    {"dither", "on|off", "Dither rendering (default on)."},
    {"match", "light-rgb|rgb|lab",
     "Colour matching (default light-rgb); lab ranks the caps in CIE L*a*b*."},
    {"background", "grout|picture", "Background filling (default grout)."},
    {"grout-color", "#rrggbb|auto",
     "Grout colour (default #a9a9a9); auto takes the colour that suits the picture best."},
    {"seed", "n",
     "Seed of the random generator, to repeat a run exactly (default: from the "
     "clock, printed at the end)."},
};

// Registers the common options, the hand-read options, grid and gap, one option per table row that
// has an option name, and then the flags that take no value; this must happen before parsing so
// the parser knows every name.
void addOptions(QCommandLineParser& parser) {
    AddCommonOptions(parser);
    for (const ChoiceOption& option : ChoiceOptions)
        parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                            QLatin1String(option.description),
                                            QLatin1String(option.valueName)));
    // The grid help gives the horizontal row's range and default for both directions.
    const SettingRow& columns = Row(WizardSetting::HorizontalCount);
    const SettingRow& rows = Row(WizardSetting::VerticalCount);
    parser.addOption(QCommandLineOption(
        QStringLiteral("grid"),
        QStringLiteral("%1 x %2, %3 each way. Without rows (\"60x\" or \"60\") the rows keep the "
                       "aspect of the picture or crop for the chosen pattern (default %4x).")
            .arg(QLatin1String(columns.caption), QLatin1String(rows.caption), columns.rangeText(),
                 columns.defaultText()),
        QStringLiteral("cols[xrows]")));
    const SettingRow& gap = Row(WizardSetting::HorizontalGap);
    parser.addOption(QCommandLineOption(
        QStringLiteral("gap"),
        QStringLiteral("%1 and %2 in pixels, %3; one number sets both (default %4).")
            .arg(QLatin1String(gap.caption), QLatin1String(Row(WizardSetting::VerticalGap).caption),
                 gap.rangeText(), gap.defaultText()),
        QStringLiteral("h[,v]")));
    // Every table row that has an option name gets an option; the value name is "n" for whole
    // numbers and "x" otherwise, plus "|off" when the row can be switched, e.g. "n|off".
    for (const WizardSettingRow& entry : WizardSettingTable) {
        const SettingRow& row = entry.row;
        if (!row.option) continue;
        QString valueName = row.decimals == 0 ? QStringLiteral("n") : QStringLiteral("x");
        if (row.switchable) valueName += QStringLiteral("|off");
        QString help = rowHelp(row);
        // Rows of the rings scope only say so in their help; applyRows still applies them without
        // --rings.
        if (entry.scope == SettingScope::Rings) help += QStringLiteral(" With --rings.");
        parser.addOption(QCommandLineOption(QLatin1String(row.option), help, valueName));
    }
    // These flags take no value; applyOptions reads only whether they are present.
    parser.addOption(QCommandLineOption(QStringLiteral("rings"),
                                        QStringLiteral("Concentric circles instead of a grid.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("use-all"), QStringLiteral("Place every tile once before the others.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("use-stock"),
        QStringLiteral("Use my stock: use no tile more often than the caps owned (see verlanto "
                       "library stock); cells the caps cannot fill stay empty.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("optimise"),
        QStringLiteral("Optimise: improve the tiles and turns of the cells after the search.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("force"),
        QStringLiteral("Write into a folder that is not empty and holds no project.")));
}

void applyGrid(const QCommandLineParser& p, CreateRequest& r) {
    // Accepts "60", "60x", "60X" and "60x40"; in the first two the second capture is empty. The
    // pattern is static, so it is compiled once.
    static const QRegularExpression grid(QStringLiteral("^(\\d+)(?:[xX](\\d*))?$"));
    const QString text = p.value(QStringLiteral("grid"));
    const auto m = grid.match(text);
    if (!m.hasMatch())
        throw OptionError{QStringLiteral("--grid expects COLSxROWS or COLSx, got '%1'.").arg(text)};
    const QString option = QStringLiteral("grid");
    SetSettingValue(r.settings, WizardSetting::HorizontalCount,
                    rowValue(m.captured(1), Row(WizardSetting::HorizontalCount), option));
    // Rows are stored only when they were given; "60x" stores just the columns and marks the rows
    // as following the aspect.
    r.rowsFromAspect = m.captured(2).isEmpty();
    if (!r.rowsFromAspect)
        SetSettingValue(r.settings, WizardSetting::VerticalCount,
                        rowValue(m.captured(2), Row(WizardSetting::VerticalCount), option));
}

// For every table option that was given: on a switchable row, "off" in any case switches the
// setting off and keeps its stored value, and any other text switches it on and stores the value.
// A row that cannot be switched reads "off" as a number and refuses it.
void applyRows(const QCommandLineParser& p, CreateRequest& r) {
    for (const WizardSettingRow& entry : WizardSettingTable) {
        const SettingRow& row = entry.row;
        if (!row.option || !p.isSet(QLatin1String(row.option))) continue;
        const QString name = QLatin1String(row.option);
        const QString text = p.value(name);
        const bool off =
            row.switchable && text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0;
        if (row.switchable) SetSettingOn(r.settings, entry.id, !off);
        if (!off) SetSettingValue(r.settings, entry.id, rowValue(text, row, name));
    }
}

// Reads the options in a fixed order and stops at the first OptionError, so a command with several
// bad options reports only the first.
void applyOptions(const QCommandLineParser& p, CreateRequest& r) {
    WizardSettings& s = r.settings;
    TRenderOptions& o = s.options;
    const auto has = [&p](const char* name) { return p.isSet(QLatin1String(name)); };
    r.outFolder = p.value(QStringLiteral("out"));
    // --out is the only required option; its check comes before every other option is read.
    if (r.outFolder.isEmpty()) throw OptionError{QStringLiteral("--out FOLDER is required.")};
    r.library = p.value(QStringLiteral("library"));
    r.pattern = p.value(QStringLiteral("pattern"));
    r.force = has("force");
    r.quiet = p.isSet(QuietOption);
    s.rings = has("rings");
    if (has("grid")) applyGrid(p, r);
    // With --rings the request never derives rows from the aspect, even when --grid gave columns
    // only.
    if (s.rings) r.rowsFromAspect = false;
    if (has("gap")) {
        const auto gaps = numberList(p, QStringLiteral("gap"), 1, 2, QStringLiteral("H[,V]"));
        const SettingRow& h = Row(WizardSetting::HorizontalGap);
        const SettingRow& v = Row(WizardSetting::VerticalGap);
        // Both gaps are checked before either is stored. A single number serves for both through
        // value(1, gaps[0]), so "--gap 3" sets both gaps to 3.
        for (const auto& [row, value] :
             {std::pair{&h, gaps[0]}, std::pair{&v, gaps.value(1, gaps[0])}})
            if (QString problem = row->problem(value); !problem.isEmpty())
                throw OptionError{QStringLiteral("--gap: ") + problem};
        SetSettingValue(s, WizardSetting::HorizontalGap, gaps[0]);
        SetSettingValue(s, WizardSetting::VerticalGap, gaps.value(1, gaps[0]));
    }
    // Runs after grid and gap, so a row option that names the same setting would overwrite their
    // values.
    applyRows(p, r);
    if (has("crop")) {
        const auto c = numberList(p, QStringLiteral("crop"), 4, 4, QStringLiteral("L,T,R,B"));
        // Crop values are narrowed to float here and get no range check in this function.
        r.crop = TRectF{float(c[0]), float(c[1]), float(c[2]), float(c[3])};
    }
    if (has("order"))
        o.ScanlineSearch = choice(p, QStringLiteral("order"), QStringLiteral("scanline"),
                                  QStringLiteral("random"));
    if (has("dither"))
        o.DitherOn =
            choice(p, QStringLiteral("dither"), QStringLiteral("on"), QStringLiteral("off"));
    if (has("match")) {
        // "lab", in any case, sets matchLab and leaves RgbMatch as it was; any other value must be
        // rgb (true) or light-rgb (false).
        s.extras.matchLab =
            p.value(QStringLiteral("match")).compare(QLatin1String("lab"), Qt::CaseInsensitive) ==
            0;
        if (!s.extras.matchLab)
            o.RgbMatch = choice(p, QStringLiteral("match"), QStringLiteral("rgb"),
                                QStringLiteral("light-rgb"));
    }
    o.UseAll = has("use-all");
    s.extras.useStock = has("use-stock");
    s.extras.optimise = has("optimise");
    if (has("background"))
        o.MainImageBackground = choice(p, QStringLiteral("background"), QStringLiteral("picture"),
                                       QStringLiteral("grout"));
    // groutAuto is false whenever --grout-color is absent.
    s.extras.groutAuto =
        has("grout-color") && p.value(QStringLiteral("grout-color"))
                                      .compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0;
    if (has("grout-color") && !s.extras.groutAuto) {
        const QString text = p.value(QStringLiteral("grout-color"));
        const QColor colour = QColor::fromString(text);
        // QColor also accepts colour names and short forms such as "#abc"; the prefix and length
        // checks leave only "#rrggbb".
        if (!colour.isValid() || !text.startsWith(u'#') || text.size() != 7)
            throw OptionError{
                QStringLiteral("--grout-color expects #RRGGBB or auto, got '%1'.").arg(text)};
        // Keeps the 24 RGB bits and forces the alpha byte to fully opaque.
        o.GroutColor = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
    }
    if (has("seed")) {
        bool ok = false;
        const QString text = p.value(QStringLiteral("seed"));
        const quint64 seed = text.toULongLong(&ok);
        // A leading + or - is refused whatever toULongLong makes of it, so only plain digits pass.
        if (!ok || text.startsWith(u'-') || text.startsWith(u'+'))
            throw OptionError{QStringLiteral("--seed expects a whole number, got '%1'.").arg(text)};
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
    addOptions(parser);
    // A parse error from the shared parser is returned as the message.
    if (QString error = ParseCommandArguments(parser, Command, arguments); !error.isEmpty())
        return error;
    // Help is answered before the picture count is checked, so "--help" works without a picture.
    if (parser.isSet(HelpOption)) return HelpRequest{CommandHelpText(parser, Command)};
    const QStringList positional = parser.positionalArguments();
    // Refuses both a missing picture and several pictures.
    if (positional.size() != 1)
        return QStringLiteral("Give exactly one picture") + SeeHelp(Command);

    CreateRequest request;
    request.picture = positional.first();
    try {
        applyOptions(parser, request);
    } catch (const OptionError& error) {
        return error.message;
    }
    // Settings that pass one by one may still clash; this check runs on all of them after every
    // option is applied.
    if (auto problem = ValidateWizardSettings(request.settings)) return *problem;
    return request;
}
