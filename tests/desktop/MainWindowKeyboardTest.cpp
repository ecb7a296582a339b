// The main window from the keyboard and on the desktop: menu mnemonics, F10 and F1, the
// platform's standard keys, the view mode buttons showing the shown mode, opening files and
// addresses the desktop has no program for, and the window's size at a display scale of 1.5.

#include "DesktopFixture.h"

#include "app/startup/Misc.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QUrl>

namespace {

// Each test starts with the main window shown and active, because menu mnemonics, F10 and
// shortcuts only reach an active window; TearDown closes any popup a failed test left open so it
// cannot take the next test's input.
class MainWindowKeyboard : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        showMain();
        main().activateWindow();
        // ASSERT inside SetUp stops this test's setup, so a window that never became active fails
        // here instead of producing puzzling key failures later.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    void TearDown() override {
        // A menu left open stays the application's active popup, and the next test's wait for a
        // popup would then succeed at once on the wrong menu.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        DesktopFixture::TearDown();
    }
    // Finds a menu bar entry by its title with the '&' markers removed, so "&Mosaic Project"
    // matches "Mosaic Project"; remove works in place, hence the copy. With no match it records a
    // non-fatal failure naming the title and returns nullptr, so a following EXPECT_EQ fails
    // rather than crashes.
    QMenu* menuTitled(const QString& title) {
        for (QAction* menu : main().menuBar()->actions())
            if (QString(menu->text()).remove(u'&') == title) return menu->menu();
        ADD_FAILURE() << title.toStdString();
        return nullptr;
    }
};

TEST_F(MainWindowKeyboard, AltMOpensTheProjectMenuAndF10TheMenuBar) {
    QTest::keyClick(&main(), Qt::Key_M, Qt::AltModifier);
    // The popup opens through the event loop, not inside keyClick, so the test polls for up to
    // 5000 ms before comparing.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 5000));
    EXPECT_EQ(QApplication::activePopupWidget(), menuTitled("Mosaic Project"));
    QApplication::activePopupWidget()->close();

    // F10 has no menu letter of its own: it must open the first menu of the bar, whatever its
    // title.
    QTest::keyClick(&main(), Qt::Key_F10);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 5000));
    EXPECT_EQ(QApplication::activePopupWidget(), main().menuBar()->actions().value(0)->menu());
}

// Letters are compared in lower case, so "&Mosaic" and "&mark" count as the same mnemonic;
// ASSERT_GE stops at the first menu title without any '&'.
TEST_F(MainWindowKeyboard, EveryMenuHasAMnemonicOfItsOwn) {
    QSet<QChar> letters;
    for (QAction* menu : main().menuBar()->actions()) {
        const QString text = menu->text();
        const qsizetype amp = text.indexOf(u'&');
        ASSERT_GE(amp, 0) << text.toStdString();
        EXPECT_TRUE(!letters.contains(text[amp + 1].toLower())) << text.toStdString();
        letters.insert(text[amp + 1].toLower());
    }
}

TEST_F(MainWindowKeyboard, PlatformStandardKeysAndRedoAlsoWithCtrlShiftZ) {
    struct Case {
        const char* action;
        QKeySequence::StandardKey standard;
    };
    const Case cases[] = {
        {"MI_new", QKeySequence::New},           {"mi_openproject", QKeySequence::Open},
        {"MI_savePrj", QKeySequence::Save},      {"MenuItem2", QKeySequence::Quit},
        {"MI_help", QKeySequence::HelpContents}, {"act_zoomin", QKeySequence::ZoomIn},
        {"act_zoomout", QKeySequence::ZoomOut},  {"MI_undo", QKeySequence::Undo},
        {"MI_redo", QKeySequence::Redo}};
    // keyBindings may return several sequences on one platform, or none, in which case nothing is
    // checked for that action; every sequence returned must be among the action's shortcuts, not
    // just the first one.
    for (const Case& c : cases) {
        auto* action = main().findChild<QAction*>(QLatin1String(c.action));
        ASSERT_TRUE(action) << c.action;
        for (const QKeySequence& key : QKeySequence::keyBindings(c.standard))
            EXPECT_TRUE(action->shortcuts().contains(key)) << c.action;
    }
    // The earlier loop has already asserted that MI_redo exists. Redo must also answer to both
    // Ctrl+Shift+Z and Ctrl+Y on every platform, and Help to F1, whatever the standard bindings
    // are.
    auto* redo = main().findChild<QAction*>("MI_redo");
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    EXPECT_TRUE(main().findChild<QAction*>("MI_help")->shortcuts().contains(Qt::Key_F1));
}

// Opening files and addresses through a desktop that has no program for them.
class NoDesktopProgram : public MainWindowKeyboard {
protected:
    // The base SetUp runs first so the window is active; the stub then records each URL it is
    // asked to open and returns false, as a desktop without a matching program would. setOpener
    // hands back the previous opener, which TearDown restores before the base teardown so later
    // tests use the real one.
    void SetUp() override {
        MainWindowKeyboard::SetUp();
        previous = TMisc::setOpener([this](const QUrl& url) {
            asked << url;
            return false;
        });
    }
    void TearDown() override {
        TMisc::setOpener(previous);
        MainWindowKeyboard::TearDown();
    }
    TMisc::Opener previous;
    QList<QUrl> asked;
};

TEST_F(NoDesktopProgram, F1AndTheWebAddressAndTheProjectFolderNameWhatToOpenByHand) {
    QString text;
    // The box is modal and blocks inside keyClick, so the answer must be armed before the key is
    // pressed.
    answerBox(QMessageBox::Ok, &text);
    QTest::keyClick(&main(), Qt::Key_F1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(text.contains("Dovhelp.pdf")) << text.toStdString();
    EXPECT_TRUE(text.contains("by hand")) << text.toStdString();

    for (const char* entry : {"MenuItem22"}) {
        text.clear();
        answerBox(QMessageBox::Ok, &text);
        main().findChild<QAction*>(entry)->trigger();
        EXPECT_TRUE(text.contains(asked.back()
                                      .toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash)
                                      .remove(QLatin1String("//"))) ||
                    text.contains(asked.back().toString()))
            << text.toStdString();
    }

    open(copyOfProject());
    text.clear();
    answerBox(QMessageBox::Ok, &text);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_showPrjFolder"), Qt::LeftButton);
    // The folder is shown with native separators, so on Windows the text holds backslashes even
    // though the URL's local file uses slashes.
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(asked.back().toLocalFile())))
        << text.toStdString();
}

TEST_F(MainWindowKeyboard, TheViewModeButtonsShowTheShownMode) {
    open(copyOfProject());
    const char* const buttons[] = {"Button2_tilepic",  "Button2_tilecolor", "Button2_srccolor",
                                   "Button2_asbuilt",  "Button2_heatmap",   "Button2_tileid",
                                   "Button_tileidnocl"};
    for (const char* name : buttons) EXPECT_TRUE(child<QToolButton>(&main(), name)->isCheckable());
    EXPECT_TRUE(child<QToolButton>(&main(), "Button2_tilepic")->isChecked())
        << "an opened project shows the tile pictures";
    for (const char* pressed : {"Button2_tilecolor", "Button2_heatmap", "Button_tileidnocl"}) {
        QTest::mouseClick(child<QToolButton>(&main(), pressed), Qt::LeftButton);
        waitIdle();
        // After each press exactly the pressed button is checked and every other mode button is
        // unchecked; waitIdle first lets the drawing that the press started finish.
        for (const char* name : buttons)
            EXPECT_EQ(child<QToolButton>(&main(), name)->isChecked(),
                      QLatin1String(name) == QLatin1String(pressed))
                << pressed << " pressed, " << name;
    }
}

TEST_F(MainWindowKeyboard, FitsA1600By1000ScreenAtScale1Point5) {
    // 1600 x 1000 device pixels at a scale of 1.5 leave this many logical pixels, less the
    // desktop's panel and the window frame.
    const QSize logical(1600 * 2 / 3, 1000 * 2 / 3);
    // Integer division gives 1066 x 666 logical pixels, and 60 more off the height leaves 1066 x
    // 606.
    const QSize room = logical - QSize(0, 60);
    // The window can be held at either its layout's hint or an explicit minimum, so the larger of
    // the two in each direction is what must fit.
    const QSize needed = main().minimumSizeHint().expandedTo(main().minimumSize());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    // At that size every button keeps its text and frame: none is squeezed below its own hint.
    main().resize(room);
    // Lets the layout apply the new size before the buttons' widths are read.
    QApplication::processEvents();
    for (QToolButton* button : main().findChildren<QToolButton*>())
        if (button->isVisibleTo(&main())) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width())
                << button->objectName().toStdString();
        }
}

} // namespace
