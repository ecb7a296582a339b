/*
 * Tests that drive the library editor as a user does. Each test makes a library with
 * manageLibrary, adds photographs either through addPhotographs or through the answered "Add Tile
 * Sample" dialog, and then checks the tile list, the library in memory and the files on disk. A
 * box or dialog that an action shows is answered by an arrangement made through modal::answerBox,
 * answerFileDialog or whenShown, and that arrangement must be in place before the action is
 * triggered. Adding runs on the fixture's background worker, so tests wait until adding() turns
 * false before they read lib->Count. EnvironmentValue lets one test point HOME and XDG_CONFIG_HOME
 * at a private folder for as long as it runs.
 */
#include "LibraryEditorFixture.h"

#include "base/FolderLock.h"
#include "base/ShortText.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// An environment variable set to value while it lives, then as it was.
class EnvironmentValue {
public:
    // Whether the variable was set is recorded on its own, apart from its old bytes. Without it, a
    // variable that was absent and one that was set to an empty value would both come back as an
    // empty old_. The new value is written as UTF-8.
    EnvironmentValue(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~EnvironmentValue() {
        // An absent variable is unset again rather than set to empty, so later tests see the
        // environment as it was before.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name passed in must outlive this object; the string
    // literals used here do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// canonicalFilePath resolves links and relative parts, so the dialog's folder and the expected
// folder compare equal even when the temporary folder sits behind a link. For a folder that does
// not exist it gives an empty string.
QString Canonical(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath();
}

// The loop runs twice in a set order. The first pass has no Pictures folder and expects the dialog
// to start in the home folder. The second pass creates Pictures, which then stays, and expects the
// dialog to start there.
TEST_F(LibraryEditorTest, AddTileSampleStartsInThePicturesFolderWithAPictureFilter) {
    manageLibrary("Caps");
    const QString user = home.filePath("user");
    const QString pictures = QDir(user).filePath("Pictures");
    ASSERT_TRUE(QDir().mkpath(user));
    // Pointing HOME and XDG_CONFIG_HOME inside the temporary folder means the standard locations
    // the dialog starts from are worked out there, not in the real account's folders. Both are put
    // back when the loop's scope ends.
    const EnvironmentValue ownHome("HOME", user);
    const EnvironmentValue ownConfig("XDG_CONFIG_HOME", QDir(user).filePath(".config"));
    // Without a pictures folder the dialog starts at home.
    for (const QString& expected : {user, pictures}) {
        if (expected == pictures) {
            ASSERT_TRUE(QDir().mkpath(pictures));
        }
        QString title, folder;
        QStringList filters;
        // The callback records what the dialog shows and rejects it, so the add action ends with
        // nothing chosen. An ASSERT inside the lambda returns only from the lambda, not from the
        // test.
        modal::whenShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            dialog->reject();
        });
        action(editor, "Button_add")->trigger();
        EXPECT_EQ(title, "Add Tile Sample");
        EXPECT_EQ(Canonical(folder), Canonical(expected));
        EXPECT_EQ(filters, (QStringList{"Pictures (*.jpg *.jpeg *.png *.bmp)", "All files (*)"}));
        // A rejected dialog must leave the library empty on both passes.
        EXPECT_EQ(lib->Count, 0) << "nothing chosen, nothing added";
    }
}

// The library is listed in the browser, but no row is clicked, so Manage has nothing chosen. It
// shows a box and leaves the browser open with the editor closed.
TEST_F(LibraryEditorTest, ManageWithoutAChosenLibraryAsksForOne) {
    makeLibrary("One");
    windows->openBrowser();
    QString text;
    modal::answerBox(QMessageBox::Ok, &text);
    action(&windows->browser(), "Button_manage")->trigger();
    EXPECT_EQ(text, "Please choose an image library first.");
    EXPECT_TRUE(windows->browser().isVisible());
    EXPECT_FALSE(windows->editor().isVisible());
}

TEST_F(LibraryEditorTest, AClickShowsTheLibrarysLabelsAndManageOpensTheEditor) {
    manageLibrary("Shown");
    const TfLibraryBrowser& browser = windows->browser();
    EXPECT_EQ(browser.selectedFolder(), folder);
    EXPECT_EQ(child<QLabel>(&windows->browser(), "Label_name")->text(), "Tile Lib Name: Shown");
    EXPECT_EQ(child<QLabel>(&windows->browser(), "Label_count")->text(), "Tile Count: 0");
    // The expected "40.00x40.00" follows from makeLibrary's default tile size of 40 by 40 pixels.
    EXPECT_EQ(child<QLabel>(&windows->browser(), "Label_size")->text(), "Tile Size: 40.00x40.00");
    // manageLibrary empties lib before the click, so this name can only have come from the click
    // loading the library.
    EXPECT_EQ(ToQString(lib->cfg.name), "Shown") << "the click loads the library";
    EXPECT_FALSE(browser.isVisible());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Edit Cap Image Library");
}

// While the editor is open, a second FolderLock::take on the same folder fails and explains why.
// After Discard the lock is free. The test then holds its own lock, other, until the end, so a
// second Manage is refused with a box naming the folder and this process's id.
TEST_F(LibraryEditorTest, TheOpenEditorHoldsItsLibraryAndALibraryHeldElsewhereIsNotOpened) {
    manageLibrary("Held");
    {
        // The inner scope ends second before Discard runs, so only the editor's hold is being
        // tested here.
        const FolderLock second = FolderLock::take(folder);
        EXPECT_FALSE(second.held()) << "another writer must wait while the editor is open";
        EXPECT_TRUE(second.problem().contains("is being changed by"))
            << second.problem().toStdString();
    }
    action(editor, "Button_discard")->trigger();
    // other is kept until the test ends, and that is what makes the later Manage find the library
    // taken.
    const FolderLock other = FolderLock::take(folder);
    ASSERT_TRUE(other.held()) << "closing the editor lets go of the library";

    windows->openBrowser();
    clickRow(child<QListWidget>(&windows->browser(), "ListBox_libs"), 0);
    QString text;
    modal::answerBox(QMessageBox::Ok, &text);
    action(&windows->browser(), "Button_manage")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(folder))) << text.toStdString();
    EXPECT_TRUE(text.contains("(process " + QString::number(QCoreApplication::applicationPid())))
        << text.toStdString();
}

// A path repeated within one choice is added once. In the second choice, files[0] is already in
// the library and files[1] appears twice, so only cap1 is added and the count goes from 1 to 2.
// The checks cover the row text format, the 32 by 32 icon, and a tooltip that holds the tile's
// full file name.
TEST_F(LibraryEditorTest, TheSameFileTwiceInOneChoiceIsAddedOnce) {
    manageLibrary("Twice");
    const QStringList files = photos(2);
    ASSERT_TRUE(editor->addPhotographs({files[0], files[0]}));
    // addPhotographs returns true once the run has started. The test then polls for up to 60
    // seconds until adding() is false.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->adding(); }, 60000));
    EXPECT_EQ(lib->Count, 1);
    addTileSamples({files[1], files[0], files[1]}); // through the file dialog
    EXPECT_EQ(lib->Count, 2);
    ASSERT_EQ(tiles->count(), 2);
    EXPECT_EQ(tiles->item(0)->text(), "  1:    cap0.jpg");
    EXPECT_EQ(tiles->item(1)->text(), "  2:    cap1.jpg");
    EXPECT_EQ(tiles->item(0)->icon().availableSizes().value(0), QSize(32, 32));
    EXPECT_EQ(QDir::fromNativeSeparators(tiles->item(1)->toolTip()), lib->GetFullName(1));
}

// The unreadable file sits between two good photographs. The run must name it in the report box
// and still add the two good ones, giving a count of 2.
TEST_F(LibraryEditorTest, AnUnreadablePhotographIsNamedAndTheOthersAreAdded) {
    manageLibrary("Mixed");
    QStringList files = photos(2);
    const QString broken = home.filePath("photos/broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    files.insert(1, broken);
    QString report;
    addTileSamples(files, &report);
    // The report box comes after the run ends, so the test waits until its text has been captured.
    ASSERT_TRUE(QTest::qWaitFor([&report] { return !report.isEmpty(); }, 10000));
    EXPECT_EQ(lib->Count, 2);
    EXPECT_TRUE(report.contains("broken.jpg")) << report.toStdString();
}

// The preview file is read before any tile is added so that Save can be shown to rewrite it. The
// saved data file is then loaded into a fresh TTilelib, and its names must match lib's in the same
// order, with the count stored in the file also 3.
TEST_F(LibraryEditorTest, SaveWritesTheLibraryAndItsPreviewAndItReadsBackTheSame) {
    manageLibrary("Saved");
    const QByteArray previewBefore = read(LibPreviewFile(folder));
    addTileSamples(photos(3));
    QSignalSpy saved(editor, &TfLibraryEditor::librarySaved);
    action(editor, "Button_save")->trigger();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_NE(read(LibPreviewFile(folder)), previewBefore);

    TTilelib reopened;
    ASSERT_TRUE(reopened.LoadTilelib(LibDataFile(folder)).ok);
    ASSERT_EQ(reopened.Count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reopened.itemName(i), lib->itemName(i));
    EXPECT_EQ(ReadLibCount(LibDataFile(folder)), 3);
}

// Discard leaves the data file byte for byte as it was, while lib in memory still holds the two
// added tiles.
TEST_F(LibraryEditorTest, DiscardLeavesTheLibraryFileAsItWas) {
    manageLibrary("Discarded");
    const QByteArray before = read(LibDataFile(folder));
    addTileSamples(photos(2));
    action(editor, "Button_discard")->trigger();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(read(LibDataFile(folder)), before);
    EXPECT_EQ(lib->Count, 2) << "the edited library keeps the tiles until another is loaded";
}

// Every progress value above 0 clicks Cancel. The run must stop before all 64 photographs are
// done, and the list must still match lib->Count. The connection uses editor as its context, so it
// is dropped when the editor is destroyed.
TEST_F(LibraryEditorTest, CancelStopsBetweenPhotographsAndKeepsWhatWasAdded) {
    manageLibrary("Stopped");
    // Large enough that the run is still going when the first progress report arrives.
    const QStringList files = photos(64, {900, 900});
    QObject::connect(child<QProgressBar>(editor, "ProgressBar_add"), &QProgressBar::valueChanged,
                     editor, [this](int value) {
                         if (value > 0)
                             QTest::mouseClick(child<QPushButton>(editor, "Button_cancel"),
                                               Qt::LeftButton);
                     });
    ASSERT_TRUE(editor->addPhotographs(files));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !editor->adding(); }, 60000));
    EXPECT_LT(lib->Count, files.size());
    EXPECT_EQ(tiles->count(), lib->Count);
}

TEST_F(LibraryEditorTest, ShowColorRangeDrawsTheChart) {
    manageLibrary("Range");
    addTileSamples(photos(2));
    auto* chart = child<QLabel>(editor, "Image_colorrange");
    // The chart label has a fixed 540 by 180 size, and the pixmap drawn into it must be just as
    // wide.
    EXPECT_EQ(chart->size(), QSize(540, 180));
    QTest::mouseClick(child<QPushButton>(editor, "Button_colorrange"), Qt::LeftButton);
    ASSERT_FALSE(chart->pixmap().isNull());
    EXPECT_EQ(chart->pixmap().width(), 540);
}

TEST_F(LibraryEditorTest, AClickOnATileOpensTheImageViewer) {
    manageLibrary("Viewed");
    addTileSamples(photos(2));
    clickRow(tiles, 1);
    // Row indices start at 0, so clicking the second row makes tile 1 current and opens the
    // viewer.
    EXPECT_EQ(editor->currentTile(), 1);
    EXPECT_TRUE(windows->viewer().isVisible());
    EXPECT_EQ(windows->viewer().windowTitle(), "Image Editor");
}

// The photograph is a plain grey table with no disc on it. With centring off, it is added without
// any report. With centring on, it is still added whole, and a report names the file.
TEST_F(LibraryEditorTest, CentreOnTheCapIsOffAtFirstAndNamesPhotographsWithoutACap) {
    manageLibrary("Centred");
    auto* centre = child<QCheckBox>(editor, "CheckBox_findcap");
    EXPECT_FALSE(centre->isChecked());
    QImage table(300, 300, QImage::Format_RGB32);
    table.fill(QColor(120, 110, 100));
    const QString plain = home.filePath("table.jpg");
    ASSERT_TRUE(table.save(plain));

    addTileSamples({plain}); // as it is: nothing to tell
    EXPECT_EQ(lib->Count, 1);

    // The click is aimed at x 8, near the left edge, to hit the check box's indicator.
    QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(8, centre->height() / 2)); // its box
    ASSERT_TRUE(centre->isChecked());
    // The second copy gets a new name, since a path already in the library is not added again.
    const QString again = home.filePath("table2.jpg");
    ASSERT_TRUE(table.save(again));
    QString report;
    addTileSamples({again}, &report);
    ASSERT_TRUE(QTest::qWaitFor([&report] { return !report.isEmpty(); }, 10000));
    EXPECT_EQ(report, "No cap found in table2.jpg: added whole.");
    EXPECT_EQ(lib->Count, 2);
}

} // namespace
