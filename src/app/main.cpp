// verlanto: with no arguments (or a project to open) the desktop program, otherwise a headless
// command, which also answers --help, --version and unknown words.

#include "app/cli/Commands.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/Screenshots.h"
#include "app/startup/ProgramSettings.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// A command's standard error carries its progress and one line per problem; the toolkit's own
// notices (a missing runtime folder, font fallbacks) stay out of it unless VERLANTO_DEBUG is set.
void quietToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("VERLANTO_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Headless commands draw with QPainter (text included) but never open a window: they run on the
// offscreen platform unless the caller chose one.
int runHeadless(int argc, char* argv[]) {
    qInstallMessageHandler(quietToolkitMessages);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SetUpProgramSettings(QStringLiteral(VERLANTO_VERSION));
    return RunHeadlessCommand(app.arguments().mid(1));
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.value(0) == QLatin1String("screenshots")) return RunScreenshots(argc, argv);
    if (ChooseLaunch(arguments) == Launch::Desktop) return RunDesktop(argc, argv);
    return runHeadless(argc, argv);
}
