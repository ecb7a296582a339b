/*
 * Tests of the "Create New Image Lib" window reached from the browser's new library action: its
 * defaults, the folder name built from the typed name plus a time stamp, the size label for each
 * unit, the checks OK runs in order, and creating or cancelling. SetUp opens the window in every
 * test, and pressOk arranges the answer to the box before it clicks OK.
 */
#include "LibraryWindowsFixture.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

class NewLibraryWindowTest : public LibraryWindowsFixture {
protected:
    void SetUp() override {
        LibraryWindowsFixture::SetUp();
        // The window object is taken before the action is triggered; the trigger shows this same
        // object.
        window = &windows->newLibrary();
        windows->openBrowser();
        action(&windows->browser(), "Button_newlib")->trigger();
        name = child<QLineEdit>(window, "Edit_name");
        folder = child<QLineEdit>(window, "Edit_folder");
    }

    // Presses OK and answers the box it shows with answer; the box's text.
    QString pressOk(QMessageBox::StandardButton answer) {
        QString text;
        modal::answerBox(answer, &text);
        // The window's first QDialogButtonBox is taken to be the one holding OK and Cancel.
        auto* ok = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        return text;
    }

    TfNewLibrary* window = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* folder = nullptr;
};

TEST_F(NewLibraryWindowTest, NewCapLibShowsTheWindowWithCapLibAndHidesTheBrowser) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(windows->browser().isVisible());
    EXPECT_EQ(window->windowTitle(), "Create New Image Lib");
    EXPECT_EQ(name->text(), "Cap Lib");
    // The default folder is the name followed directly by a time stamp that begins with the year,
    // so "Cap Lib" becomes a folder whose name starts "Cap Lib2".
    EXPECT_TRUE(QDir::fromNativeSeparators(folder->text()).startsWith(userLibraries + "/Cap Lib2"));
}

TEST_F(NewLibraryWindowTest, EveryKeyReleaseMakesTheFolderTheNameWithTheTimeStamp) {
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, "Test");
    // The pattern is the user library folder, the name, a year starting with 20, then month, day,
    // hour, minute and second joined by dashes with no zero padding. Month and day never start
    // with 0, while a lone 0 is allowed for the time parts.
    const QRegularExpression expected(
        "^" + QRegularExpression::escape(userLibraries) +
        "/Test20\\d\\d-[1-9]\\d?-[1-9]\\d?-[1-9]?\\d-[1-9]?\\d-[1-9]?\\d$");
    EXPECT_TRUE(expected.match(QDir::fromNativeSeparators(folder->text())).hasMatch())
        << folder->text().toStdString();
}

TEST_F(NewLibraryWindowTest, TheSizeLabelFollowsTheUnit) {
    struct Case {
        const char* unit;
        const char* label;
        int widthPx;
    };
    // Each case clicks a unit and checks the label against the pixel width the window reports. The
    // cases run in order, and the last unit, mm, stays chosen for the height change below.
    for (const Case& c : {Case{"Radio_inch", "Sample Image Size :8000 x 8000", 8000},
                          Case{"Radio_pixel", "Sample Image Size :40 x 40", 40},
                          Case{"Radio_mm", "Sample Image Size :314 x 314", 314}}) {
        QTest::mouseClick(child<QRadioButton>(window, c.unit), Qt::LeftButton);
        EXPECT_EQ(child<QLabel>(window, "Label_size")->text(), c.label) << c.unit;
        EXPECT_EQ(window->size().widthPx, c.widthPx) << c.unit;
    }
    auto* height = child<QDoubleSpinBox>(window, "SpinBox_height");
    height->setValue(20);
    // With millimetres chosen, a height of 20 gives 157 pixels, half of the 314 shown for the
    // width.
    EXPECT_EQ(child<QLabel>(window, "Label_size")->text(), "Sample Image Size :314 x 157");
}

// The checks run in a fixed order: empty name, empty folder, a folder that already holds a file,
// then a missing folder with an offer to create it. Each stops OK at its box. Answering No to the
// last creates nothing, keeps the window open and emits no libraryCreated.
TEST_F(NewLibraryWindowTest, OkChecksInOrderAndStopsAtEachMessage) {
    QSignalSpy created(window, &TfNewLibrary::libraryCreated);
    name->clear();
    EXPECT_EQ(pressOk(QMessageBox::Ok), "Please give your image lib a NAME!");
    name->setText("Mine");
    folder->clear();
    EXPECT_EQ(pressOk(QMessageBox::Cancel), "Please select a folder to store your image lib!");
    const QString full = home.filePath("full");
    QDir().mkpath(full);
    photo(full, "a.jpg", Qt::red);
    folder->setText(full);
    EXPECT_EQ(pressOk(QMessageBox::Ok), "The folder is not empty, Please select an empty folder");
    const QString missing = home.filePath("new/deeper");
    folder->setText(QDir::toNativeSeparators(missing));
    EXPECT_EQ(pressOk(QMessageBox::No), "The folder does not exist, create it?");
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(created.count(), 0);
}

// Answering Yes creates the missing folder as a library with the chosen pixel unit at 40 by 40,
// hides this window and opens an empty editor. It emits librariesChanged once, and the browser
// lists only the new folder.
TEST_F(NewLibraryWindowTest, CreatingMakesTheLibraryOpensTheEditorAndRefreshesTheLists) {
    QSignalSpy changed(windows, &LibraryWindows::librariesChanged);
    name->setText("Mine");
    const QString missing = QDir(userLibraries).filePath("Mine");
    folder->setText(missing);
    QTest::mouseClick(child<QRadioButton>(window, "Radio_pixel"), Qt::LeftButton);
    EXPECT_EQ(pressOk(QMessageBox::Yes), "The folder does not exist, create it?");

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(windows->editor().isVisible());
    EXPECT_EQ(child<QListWidget>(&windows->editor(), "ListBox_tiles")->count(), 0);
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(IsTileLibFolder(missing));
    const TtileLibCfg cfg = ReadLibCfg(LibDataFile(missing));
    EXPECT_EQ(cfg.SizeUnit, TileUnitPixel);
    EXPECT_EQ(cfg.widthPx, 40);
    EXPECT_EQ(cfg.heightPx, 40);
    EXPECT_EQ(windows->browser().folders(), QStringList{missing});
}

// Cancel hides the window and creates no folder, even though both fields hold values.
TEST_F(NewLibraryWindowTest, CancelChangesNothing) {
    name->setText("Never");
    folder->setText(home.filePath("never"));
    QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(QDir(home.filePath("never")).exists());
}

} // namespace
