// verlanto: with no arguments the desktop program, with a command a headless tool.

#include "app/cli/Commands.h"
#include "app/startup/AppFolders.h"
#include "app/startup/UnpackContent.h"
#include "engine/Random.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTextStream>

#include <cstdio>
#include <cstring>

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
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        QTextStream(stdout) << VERLANTO_VERSION << Qt::endl;
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        QTextStream(stdout)
            << "Usage: verlanto [PROJECT]           the desktop program\n"
               "       verlanto create PICTURE --out FOLDER [options]\n"
               "       verlanto render PROJECT --mode N --out PICTURE\n"
               "       verlanto export PROJECT workplan|stats|xlsx|cards|robot --out PATH "
               "[options]\n"
               "       verlanto library create FOLDER [--name N --width W --height H --unit U "
               "--dpi D]\n"
               "       verlanto library add FOLDER PHOTO... [--find-cap]\n"
               "       verlanto libraries\n"
               "       verlanto patterns\n"
               "       verlanto content list\n"
               "       verlanto content install NAME [--replace]\n"
               "       verlanto --version\n"
               "Every command takes --help.\n";
        return 0;
    }
    if (argc >= 2 && IsHeadlessCommand(QString::fromLocal8Bit(argv[1])))
        return runHeadless(argc, argv);
    return runDesktop(argc, argv);
}
