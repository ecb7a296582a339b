// verlanto: with no arguments the desktop program, with a command a headless tool.

#include "engine/Random.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextStream>

#include <cstring>

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        QTextStream(stdout) << VERLANTO_VERSION << Qt::endl;
        return 0;
    }
    SeedRandomFromClock();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Verlanto");
    QApplication::setApplicationVersion(VERLANTO_VERSION);
    QMainWindow window;
    window.setWindowTitle("Verlanto");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
