// verlanto render PROJECT --mode N --out PICTURE: opens a saved project as the desktop's open
// flow does and draws one view mode into a picture file.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SavedProject.h"
#include "app/cli/SimpleCommand.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "engine/MosaicProject.h"
#include "output/DrawModes.h"
#include "output/HeatMap.h"
#include "output/PictureFile.h"

#include <QDir>

#include <memory>

namespace {

// "View mode: 0 outlines of the cells, 10 ..., 50 the final picture (default)."; the views past
// the final picture also go by name.
QString modeHelp() {
    // One "number description" entry per ViewModes entry, joined by commas, followed by the
    // default and the two named modes.
    QStringList modes;
    for (const ViewMode& mode : ViewModes)
        modes.append(QStringLiteral("%1 %2").arg(mode.mode).arg(QLatin1String(mode.description)));
    return QStringLiteral("View mode: ") + modes.join(QStringLiteral(", ")) +
           QStringLiteral(" (default %1); as-built and heat-map name %2 and %3.")
               .arg(dmFinal)
               .arg(dmAsBuilt)
               .arg(dmHeatMap);
}

// A mode by its number or by the name of a view past the final picture.
int viewModeOf(const QString& text, bool& ok) {
    ok = true;
    // Besides numbers, the views past the final picture are accepted by name.
    if (text == QLatin1String("as-built")) return dmAsBuilt;
    if (text == QLatin1String("heat-map")) return dmHeatMap;
    // Any other text that is not an integer sets ok to false, so "abc" is refused.
    return text.toInt(&ok);
}

} // namespace

int RunRenderCommand(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("render"),
                          QStringLiteral("Draws a view of a saved project into a picture file."));
    command.parser.addPositionalArgument(QStringLiteral("project"),
                                         QStringLiteral("The project file (Mosaic.Prj)."));
    // The default is the final picture, given as text, so value() returns it when --mode is
    // absent.
    const QCommandLineOption mode(QStringLiteral("mode"), modeHelp(), QStringLiteral("n"),
                                  QString::number(dmFinal));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The picture to write (.jpg, .bmp or .png)."),
                                 QStringLiteral("picture"));
    const QCommandLineOption force = ForceOverwriteOption();
    for (const auto* option : {&mode, &out, &force}) command.parser.addOption(*option);
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    bool ok = false;
    const int viewMode = viewModeOf(command.parser.value(mode), ok);
    // A number is accepted only if FindViewMode knows it; for example, 7 parses but is refused
    // unless it is a listed mode.
    if (!ok || !FindViewMode(viewMode))
        return context.fail(QStringLiteral("Unknown view mode '%1' (see verlanto render --help).")
                                .arg(command.parser.value(mode)),
                            ExitCode::BadArguments);
    const QString picture = command.parser.value(out);
    if (picture.isEmpty())
        return context.fail(QStringLiteral("--out PICTURE is required."), ExitCode::BadArguments);

    const QString project = command.parser.positionalArguments().first();
    // The output file is checked before the project is opened, so a refused overwrite stops the
    // run before the long open and draw.
    if (int code = CheckOutputFile(context, picture, OutputKind::Picture, ProjectInputs(project),
                                   command.parser.isSet(force));
        code != ExitCode::Done)
        return code;
    auto session = std::make_unique<Session>();
    if (int code = OpenProjectForCommand(context, *session, project); code != ExitCode::Done)
        return code;
    QImage view;
    if (IoResult drawn = DrawProjectView(*session, viewMode, view,
                                         context.progress().track(QStringLiteral("Drawing")));
        !drawn)
        return context.fail(drawn.message);
    // Ends the drawing bar before the result line is printed.
    context.progress().finish();
    // Only the heat map gets a legend; it is added after drawing and before saving.
    if (viewMode == dmHeatMap) view = WithHeatLegend(view);
    if (IoResult saved = SaveMosaicPicture(view, picture); !saved)
        return context.fail(saved.message);
    CommandContext::print(QStringLiteral("View %1 written to %2")
                              .arg(viewMode)
                              .arg(QDir::toNativeSeparators(picture)));
    return ExitCode::Done;
}
