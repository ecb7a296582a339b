// verlanto render PROJECT --mode N --out PICTURE: opens a saved project as the desktop's open
// flow does and draws one view mode into a picture file.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "output/DrawModes.h"
#include "output/PictureFile.h"

#include <QDir>

#include <algorithm>
#include <memory>

namespace {
constexpr int ViewModes[] = {dmEdge,           dmSourceColor,   dmTileColor,
                             dmTileIdColor,    dmTileIdOutline, dmTilePhoto,
                             dmPriorityNumber, dmPriorityColor, dmFinal};
} // namespace

int RunRenderCommand(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("render"),
                          QStringLiteral("Draws a view of a saved project into a picture file."));
    command.parser.addPositionalArgument(QStringLiteral("project"),
                                         QStringLiteral("The project file (Mosaic.Prj)."));
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("View mode: 0, 10, 20, 30, 31, 35, 40, 41 or 50 "
                                                 "(the final picture, default)."),
                                  QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The picture to write (.jpg, .bmp or .png)."),
                                 QStringLiteral("picture"));
    command.parser.addOption(mode);
    command.parser.addOption(out);
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    bool ok = false;
    const int viewMode = command.parser.value(mode).toInt(&ok);
    if (!ok ||
        std::find(std::begin(ViewModes), std::end(ViewModes), viewMode) == std::end(ViewModes))
        return context.fail(
            QStringLiteral("Unknown view mode '%1'.").arg(command.parser.value(mode)),
            ExitCode::BadArguments);
    const QString picture = command.parser.value(out);
    if (picture.isEmpty())
        return context.fail(QStringLiteral("--out PICTURE is required."), ExitCode::BadArguments);

    auto session = std::make_unique<Session>();
    if (IoResult opened = OpenProject(*session, command.parser.positionalArguments().first());
        !opened)
        return context.fail(opened.message);
    QImage view;
    if (IoResult drawn = DrawProjectView(*session, viewMode, view,
                                         context.progress().track(QStringLiteral("Drawing")));
        !drawn)
        return context.fail(drawn.message);
    context.progress().finish();
    if (IoResult saved = SaveMosaicPicture(view, picture); !saved)
        return context.fail(saved.message);
    CommandContext::print(QStringLiteral("View %1 written to %2")
                              .arg(viewMode)
                              .arg(QDir::toNativeSeparators(picture)));
    return ExitCode::Done;
}
