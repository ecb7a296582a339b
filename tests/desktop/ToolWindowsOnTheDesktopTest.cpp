// The tool windows on the desktop: each is owned by the main window (the colour range viewer by
// the wizard, itself owned by the main window), is kept above its owner only, opens beside or on
// the main window without covering its menu bar, comes back where the user put it, and closes
// with Esc.

#include "DesktopFixture.h"

#include "app/desktop/TfnewprojectADV.h"
#include "tilelib/ui/LibraryWindows.h"
#include "tilelib/ui/TfLibraryBrowser.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

struct ToolWindowCase {
    const char* window;  // the window's object name
    const char* opening; // the main window's button, or the step a user takes to open it
};

class ToolWindowsOnTheDesktop : public DesktopFixture,
                                public ::testing::WithParamInterface<ToolWindowCase> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        showMainWithProject();
        main().move(main().screen()->availableGeometry().topLeft());
    }

    // Opens the window as a user does and returns it once it is shown.
    QWidget* openWindow() {
        const QString opening = QString::fromLatin1(GetParam().opening);
        if (opening == "library editor") {
            clickButton("Button_tilelib");
            TfLibraryBrowser& browser = desktop->libraryWindows().browser();
            auto* libraries = child<QListWidget>(&browser, "ListBox_libs");
            QTest::mouseClick(libraries->viewport(), Qt::LeftButton, {},
                              libraries->visualItemRect(libraries->item(0)).center());
            browser.findChild<QAction*>("Button_manage")->trigger();
        } else if (opening == "colour range") {
            clickButton("Button_Newprj");
            QTest::mouseClick(child<QPushButton>(&desktop->wizard(), "Button7"), Qt::LeftButton);
        } else {
            clickButton(GetParam().opening);
        }
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(GetParam().window)) window = w;
        EXPECT_TRUE(window && window->isVisible()) << GetParam().window;
        return window && window->isVisible() ? window : nullptr;
    }
    void clickButton(const char* name) {
        QTest::mouseClick(child<QToolButton>(&main(), name), Qt::LeftButton);
    }
    // The owner the window belongs to: the main window, or the wizard for the colour ranges.
    QWidget* expectedOwner() {
        return QLatin1String(GetParam().opening) == "colour range"
                   ? static_cast<QWidget*>(&desktop->wizard())
                   : &main();
    }
    QRect menuBarOnScreen() {
        const QMenuBar* bar = main().menuBar();
        return {bar->mapToGlobal(QPoint(0, 0)), bar->size()};
    }
    // Esc pressed where the keyboard is in the window.
    void closeWithEscape(QWidget* window) {
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 5000));
    }
};

TEST_P(ToolWindowsOnTheDesktop, OwnedBesideTheMainWindowClearOfItsMenuBar) {
    QWidget* window = openWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->parentWidget());
    EXPECT_EQ(window->parentWidget()->window(), expectedOwner());
    EXPECT_EQ(expectedOwner()->parentWidget() ? expectedOwner()->parentWidget()->window()
                                              : expectedOwner(),
              &main());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    const QRect frame = window->frameGeometry();
    const QRect screen = main().screen()->availableGeometry();
    EXPECT_NE(frame.topLeft(), screen.topLeft()) << "not thrown into the screen's corner";
    EXPECT_FALSE(frame.intersects(menuBarOnScreen()));
    // Beside the main window (touching its frame) or on it.
    EXPECT_TRUE(frame.intersects(main().frameGeometry().adjusted(-1, -1, 1, 1)));
    if (frame.width() <= screen.width() && frame.height() <= screen.height()) {
        EXPECT_TRUE(screen.contains(frame));
    }
}

TEST_P(ToolWindowsOnTheDesktop, ComesBackWhereTheUserPutItAndClosesWithEscape) {
    QWidget* window = openWindow();
    ASSERT_TRUE(window);
    const QRect screen = main().screen()->availableGeometry();
    const QPoint chosen = screen.bottomRight() - QPoint(window->frameGeometry().width() + 20,
                                                        window->frameGeometry().height() + 30);
    window->move(chosen);
    closeWithEscape(window);

    window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frameGeometry().topLeft(), chosen);

    // Put over the menu bar, it comes back just below it.
    window->move(menuBarOnScreen().topLeft() + QPoint(40, 5));
    window->close();
    window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->frameGeometry().intersects(menuBarOnScreen()));
    EXPECT_EQ(window->frameGeometry().top(), menuBarOnScreen().bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(TenWindows, ToolWindowsOnTheDesktop,
                         ::testing::Values(ToolWindowCase{"TfLibraryBrowser", "Button_tilelib"},
                                           ToolWindowCase{"TfLibraryEditor", "library editor"},
                                           ToolWindowCase{"TfColorRangeViewer", "colour range"},
                                           ToolWindowCase{"TfTilePicker", "Button_tileedit"},
                                           ToolWindowCase{"TfTilePen", "Button_tilepen"},
                                           ToolWindowCase{"TfProjectInfo", "Button_pinfo"},
                                           ToolWindowCase{"TfTileCount", "bttilecount"},
                                           ToolWindowCase{"TfWorkPlan", "bt_WorkPlan"},
                                           ToolWindowCase{"TfPosCard", "Button_poscard"},
                                           ToolWindowCase{"TfRobotCode", "bt_robotcode"}),
                         [](const auto& info) { return std::string(info.param.window); });

} // namespace
