// verlanto score PROJECT [--worst N] [--shopping [--count N] [--swatches PICTURE]]: how good a
// saved mosaic is, where it is weakest and which caps to collect next.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SavedProject.h"
#include "app/cli/SimpleCommand.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "output/CapsToCollect.h"
#include "output/PictureFile.h"

#include <QDir>

#include <memory>

namespace {

// A whole number from low to high given for option, or nothing after reporting the problem.
std::optional<int> count(const QCommandLineParser& parser, const QCommandLineOption& option,
                         int low, int high, CommandContext& context) {
    // The option's text is read even when it was not given, so its default ("0" or "10") is
    // checked too. toInt leaves ok false on anything but a whole number. Text such as "x" and an
    // out-of-range value such as --worst 20000 both fall to the report below.
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (ok && value >= low && value <= high) return value;
    // The option's first name builds the message, e.g. "--worst expects a whole number from 0 to
    // 10000, got 'x'." The code fail returns is dropped, and the caller returns BadArguments
    // itself on nullopt.
    context.fail(QStringLiteral("--%1 expects a whole number from %2 to %3, got '%4'.")
                     .arg(option.names().first())
                     .arg(low)
                     .arg(high)
                     .arg(parser.value(option)),
                 ExitCode::BadArguments);
    return std::nullopt;
}

} // namespace

// Every option is checked before the project is touched, and the swatch picture's path is checked
// before the slow open and scoring. All report lines are printed together, and the swatches are
// written last.
int RunScoreCommand(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(
        QStringLiteral("score"),
        QStringLiteral("Scores a saved mosaic: the CIEDE2000 difference between the source "
                       "picture and the mosaic, one and four samples per cap, mean and 95th "
                       "percentile, for the picture as drawn and as built (caps untinted on "
                       "grout)."));
    QCommandLineParser& p = command.parser;
    p.addPositionalArgument(QStringLiteral("project"),
                            QStringLiteral("The project file (Mosaic.Prj)."));
    const QCommandLineOption worst(QStringLiteral("worst"),
                                   QStringLiteral("Also lists the N cells with the largest "
                                                  "as-built difference, worst first."),
                                   QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption shopping(QStringLiteral("shopping"),
                                      QStringLiteral("Also lists the caps to collect next: the "
                                                     "colours one more cap of which would lower "
                                                     "the total error most."));
    const QCommandLineOption colours(QStringLiteral("count"),
                                     QStringLiteral("Colours the shopping list gives at most "
                                                    "(default 10)."),
                                     QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption swatches(QStringLiteral("swatches"),
                                      QStringLiteral("Writes the shopping list as swatches with "
                                                     "their counts to a picture."),
                                      QStringLiteral("picture"));
    const QCommandLineOption force = ForceOverwriteOption();
    // --force is read only when --swatches names a picture.
    for (const auto* option : {&worst, &shopping, &colours, &swatches, &force})
        p.addOption(*option);
    // Exactly one positional argument, the project. On --help or a bad argument, exitCode is set
    // and returned as it is.
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;
    // --worst runs from 0 to 10000, where 0 leaves out the worst-cell list. --count runs from 1 to
    // 100. Both are checked even without --shopping, so a bad --count fails the run anyway.
    const auto worstCount = count(p, worst, 0, 10000, context);
    if (!worstCount) return ExitCode::BadArguments;
    const auto colourCount = count(p, colours, 1, 100, context);
    if (!colourCount) return ExitCode::BadArguments;
    // The swatches draw the shopping list, so --swatches needs --shopping.
    if (p.isSet(swatches) && !p.isSet(shopping))
        return context.fail(QStringLiteral("--swatches goes with --shopping."),
                            ExitCode::BadArguments);

    const QString project = p.positionalArguments().first();
    // A refused output path fails before the project is opened or scored.
    if (p.isSet(swatches))
        if (int code = CheckOutputFile(context, p.value(swatches), OutputKind::Picture,
                                       ProjectInputs(project), p.isSet(force));
            code != ExitCode::Done)
            return code;
    auto session = std::make_unique<Session>();
    if (int code = OpenProjectForCommand(context, *session, project); code != ExitCode::Done)
        return code;
    // Progress is finished before the result is checked or any line is printed, so a failed score
    // also ends the progress display first.
    const ScoreResult scored =
        ScoreSession(*session, context.progress().track(QStringLiteral("Scoring")));
    context.progress().finish();
    if (!scored.result) return context.fail(scored.result.message);
    QStringList lines = ScoreLines(scored.score);
    if (*worstCount > 0) {
        lines.append(QStringLiteral("Worst cells (as-built difference):"));
        lines += WorstCellLines(scored.score, session->project, *worstCount);
    }
    // caps stays empty without --shopping; the check above means the swatches are only drawn when
    // it is set.
    std::vector<CapToCollect> caps;
    if (p.isSet(shopping)) {
        caps = CapsToCollect(SessionDrawInputs(*session), *colourCount,
                             context.progress().track(QStringLiteral("Caps to collect")));
        context.progress().finish();
        lines += CapsToCollectLines(caps);
    }
    // Lines are printed only after the shopping list's progress has finished.
    for (const QString& line : lines) CommandContext::print(line);
    // The picture is written after the report is printed, so a failed save leaves the scores on
    // the output but still ends with the failure's code.
    if (p.isSet(swatches)) {
        if (IoResult saved = SaveMosaicPicture(CapsToCollectSwatches(caps), p.value(swatches));
            !saved)
            return context.fail(saved.message);
        CommandContext::print(QStringLiteral("Swatches written to %1")
                                  .arg(QDir::toNativeSeparators(p.value(swatches))));
    }
    return ExitCode::Done;
}
