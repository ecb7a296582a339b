#pragma once
// The window tests' screen: the offscreen platform with a screen of 1920 x 1080, as a desktop
// has, instead of its own 800 x 600, which a main window of the program's size does not fit.

#include <QByteArray>
#include <QTemporaryFile>

#include <memory>

// Sets QT_QPA_PLATFORM for a QApplication made afterwards, unless another platform was asked
// for; the returned file holds the screen's description and must live as long as the platform.
inline std::unique_ptr<QTemporaryFile> UseOffscreenDesktopScreen() {
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    if (!asked.isEmpty() && asked != "offscreen") return nullptr;
    auto screen = std::make_unique<QTemporaryFile>();
    if (!screen->open()) return nullptr;
    screen->write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920,
        "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen->fileName().toLocal8Bit());
    return screen;
}
