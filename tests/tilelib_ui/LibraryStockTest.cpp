// The caps the user owns as the library editor shows and edits them: the count of the chosen tile,
// the list lines, saving into stock.dat, and the stock read from and written to CSV.

#include "LibraryEditorFixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {

// Adds helpers for a library of three saved tiles that is reopened in the editor, and for typing a
// tile's "Caps owned" count.
class LibraryStockTest : public LibraryEditorTest {
protected:
    // A library with three tiles, saved, and opened again in the editor.
    void manageThreeTiles(const QString& name) {
        manageLibrary(name);
        addTileSamples(photos(3));
        // Save hides the editor, so the library has to be chosen again to get an editor that shows
        // the saved file.
        action(editor, "Button_save")->trigger();
        reopen();
        // The spin box is looked up only after the reopen.
        owned = child<QSpinBox>(editor, "SpinBox_owned");
    }
    // Chooses the library in the browser again and presses "Manage".
    void reopen() {
        // Clicking a tile row opens the image viewer, so it is hidden before the test goes back
        // through the browser.
        windows->viewer().hide();
        windows->openBrowser();
        clickRow(child<QListWidget>(&windows->browser(), "ListBox_libs"), 0);
        action(&windows->browser(), "Button_manage")->trigger();
    }
    // Clicks tile row and types count into "Caps owned", as a user does.
    void setOwned(int row, int count) {
        // The row click chooses the tile whose count is edited and also opens the viewer.
        // activateWindow brings focus back so the typed keys reach the spin box. selectAll makes
        // the typed digits replace the old value, and Tab moves focus away so the value is taken.
        clickRow(tiles, row);
        editor->activateWindow();
        owned->selectAll();
        QTest::keyClicks(owned, QString::number(count));
        QTest::keyClick(owned, Qt::Key_Tab);
    }
    QStringList rowTexts() const {
        QStringList texts;
        for (int row = 0; row < tiles->count(); ++row) texts << tiles->item(row)->text();
        return texts;
    }
    QString stockFile() const { return StockFile(folder); }
    QString file(const QString& name) const { return home.filePath(name); }

    QSpinBox* owned = nullptr;
};

// With no stock file, rows carry no "owned:" part and the count box stays disabled until a tile is
// chosen. Choosing a tile shows 0 without marking the row. Saving with no counts writes no stock
// file and leaves the data file byte for byte the same.
TEST_F(LibraryStockTest, ALibraryWithoutStockShowsNoCountsAndWritesNoFile) {
    manageThreeTiles("Plain");
    EXPECT_EQ(rowTexts(),
              QStringList({"  1:    cap0.jpg", "  2:    cap1.jpg", "  3:    cap2.jpg"}));
    EXPECT_FALSE(owned->isEnabled()) << "no tile chosen yet";
    clickRow(tiles, 2);
    EXPECT_TRUE(owned->isEnabled());
    EXPECT_EQ(owned->value(), 0);
    EXPECT_EQ(rowTexts()[2], "  3:    cap2.jpg") << "choosing a tile changes nothing";
    const QByteArray library = read(LibDataFile(folder));
    action(editor, "Button_save")->trigger();
    EXPECT_FALSE(QFileInfo::exists(stockFile()));
    EXPECT_EQ(read(LibDataFile(folder)), library);
}

// After one count is typed, every row shows "owned:", including the zeros. The count reaches the
// stock file only on Save. Discard drops it, and a saved stock is read back both through TileStock
// and through the editor's rows and count box.
TEST_F(LibraryStockTest, AnEditedCountIsSavedAndShownWhenTheLibraryIsOpenedAgain) {
    manageThreeTiles("Counted");
    setOwned(1, 7);
    EXPECT_EQ(rowTexts(),
              QStringList({"  1:    cap0.jpg    owned: 0", "  2:    cap1.jpg    owned: 7",
                           "  3:    cap2.jpg    owned: 0"}));
    EXPECT_FALSE(QFileInfo::exists(stockFile())) << "written by Save Changes only";

    action(editor, "Button_discard")->trigger();
    reopen();
    EXPECT_EQ(rowTexts()[1], "  2:    cap1.jpg") << "Discard Changes drops the count";

    setOwned(1, 7);
    setOwned(2, 12);
    action(editor, "Button_save")->trigger();
    EXPECT_FALSE(editor->isVisible());
    TileStock saved;
    ASSERT_TRUE(saved.load(folder));
    // counts takes the tile count and gives one value per tile in order. For three tiles with 7
    // and 12 set on the second and third, that is {0, 7, 12}.
    EXPECT_EQ(saved.counts(3), (std::vector<std::int32_t>{0, 7, 12}));

    reopen();
    EXPECT_EQ(rowTexts(),
              QStringList({"  1:    cap0.jpg    owned: 0", "  2:    cap1.jpg    owned: 7",
                           "  3:    cap2.jpg    owned: 12"}));
    clickRow(tiles, 2);
    EXPECT_EQ(owned->value(), 12);
    clickRow(tiles, 0);
    EXPECT_EQ(owned->value(), 0);
}

// A folder placed at the stock file's path makes the write fail. The box must say that nothing was
// saved, the editor stays open, the data file is unchanged and the typed count is kept. Once the
// folder is removed, the same Save succeeds and stores the count of 3.
TEST_F(LibraryStockTest, AStockThatCannotBeWrittenIsToldAndNothingIsLost) {
    manageThreeTiles("Blocked");
    setOwned(0, 3);
    const QByteArray library = read(LibDataFile(folder));
    ASSERT_TRUE(QDir().mkpath(stockFile())); // a folder where the file would go
    QString text;
    modal::answerBox(QMessageBox::Ok, &text);
    action(editor, "Button_save")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 10000));
    EXPECT_TRUE(text.contains("Cannot write file")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nothing was saved")) << text.toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(read(LibDataFile(folder)), library);
    EXPECT_EQ(rowTexts()[0], "  1:    cap0.jpg    owned: 3");

    ASSERT_TRUE(QDir(stockFile()).removeRecursively());
    action(editor, "Button_save")->trigger();
    TileStock saved;
    ASSERT_TRUE(saved.load(folder));
    EXPECT_EQ(saved.owned(0), 3);
}

// The CSV has a header and zero-based tile ids, and the file name column may be left out. So "2,9"
// sets the third row to 9, and tile 1, which is not listed, shows 0. Export writes the header and
// one line for every tile with its file name. Save then stores {4, 0, 9}.
TEST_F(LibraryStockTest, ImportReadsACsvAndExportWritesTheSameTable) {
    manageThreeTiles("Imported");
    QFile csv(file("mine.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Tile ID,Owned,File Name\n0,4,cap0.jpg\n2,9\n");
    csv.close();
    modal::answerFileDialog(csv.fileName());
    QTest::mouseClick(child<QPushButton>(editor, "Button_importstock"), Qt::LeftButton);
    EXPECT_EQ(rowTexts(),
              QStringList({"  1:    cap0.jpg    owned: 4", "  2:    cap1.jpg    owned: 0",
                           "  3:    cap2.jpg    owned: 9"}));

    modal::answerFileDialog(file("out.csv"));
    QTest::mouseClick(child<QPushButton>(editor, "Button_exportstock"), Qt::LeftButton);
    EXPECT_EQ(read(file("out.csv")),
              "Tile ID,Owned,File Name\n0,4,cap0.jpg\n1,0,cap1.jpg\n2,9,cap2.jpg\n");

    action(editor, "Button_save")->trigger();
    TileStock saved;
    ASSERT_TRUE(saved.load(folder));
    EXPECT_EQ(saved.counts(3), (std::vector<std::int32_t>{4, 0, 9}));
}

TEST_F(LibraryStockTest, ACsvWithAMistakeIsNamedAndChangesNothing) {
    manageThreeTiles("Refused");
    setOwned(1, 5);
    QFile csv(file("wrong.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("0,4\n1,2,other.jpg\n");
    csv.close();
    QString text;
    modal::answerFileDialog(csv.fileName());
    modal::answerBox(QMessageBox::Ok, &text);
    QTest::mouseClick(child<QPushButton>(editor, "Button_importstock"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 10000));
    EXPECT_TRUE(text.startsWith("Line 2 of the stock")) << text.toStdString();
    EXPECT_EQ(rowTexts(),
              QStringList({"  1:    cap0.jpg    owned: 0", "  2:    cap1.jpg    owned: 5",
                           "  3:    cap2.jpg    owned: 0"}));
}

// Discard closes the editor before the stock file is overwritten with bytes that are not a stock.
// Reopening must report it as damaged and show no counts. Saving with no counts leaves the damaged
// file untouched.
TEST_F(LibraryStockTest, ADamagedStockFileIsToldAndLeftAlone) {
    manageThreeTiles("Damaged");
    action(editor, "Button_discard")->trigger();
    QFile damaged(stockFile());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a stock");
    damaged.close();
    QString text;
    modal::answerBox(QMessageBox::Ok, &text);
    reopen();
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 10000));
    EXPECT_TRUE(text.contains("damaged")) << text.toStdString();
    EXPECT_EQ(rowTexts()[0], "  1:    cap0.jpg");
    action(editor, "Button_save")->trigger();
    EXPECT_EQ(read(stockFile()), "not a stock");
}

} // namespace
