// The window tests run inside a QApplication, on the offscreen platform with a desktop-sized
// screen unless another platform is asked for.

#include "OffscreenScreen.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    const auto screen = UseOffscreenDesktopScreen();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VerlantoTests"));
    QApplication::setApplicationName(QStringLiteral("test_desktop"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
