// verlanto: with no arguments (or a project to open) the desktop program, otherwise a headless
// command, which also answers --help, --version and unknown words.

#include "app/cli/Commands.h"
#include "app/startup/AppFolders.h"
#include "app/startup/UnpackContent.h"
#include "engine/Random.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>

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
    QGuiApplication::setApplicationName("Verlanto");
    QGuiApplication::setApplicationVersion(VERLANTO_VERSION);
    return RunHeadlessCommand(app.arguments().mid(1));
}

int runDesktop(int argc, char* argv[]) {
    SeedRandomFromClock();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Verlanto");
    QApplication::setApplicationVersion(VERLANTO_VERSION);
    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath());
    QMainWindow window;
    window.setWindowTitle("Verlanto");
    window.resize(1024, 768);
    window.show();
    // The packaged content reaches the user's folders on the first showing of the main window.
    IoResult delivered = CreateUserFolders(folders);
    if (delivered) delivered = UnpackContent(folders);
    if (!delivered) QMessageBox::critical(&window, "Verlanto", delivered.message);
    return app.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    if (ChooseLaunch(arguments) == Launch::Desktop) return runDesktop(argc, argv);
    return runHeadless(argc, argv);
}
