// The tile count window driven as a user drives it.

#include "OutputWindowsFixture.h"
#include "output/CapsToCollect.h"
#include "output/assembly/TileCount.h"
#include "output/ui/TfTileCount.h"

#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>

// Each test starts with the tile count window shown over the fixture's created mosaic.
class TileCountWindowTest : public OutputWindowsTest {
protected:
    TileCountWindowTest() { windows->showTileStatistics(); }
    TfTileCount& window() { return windows->tileCountWindow(); }
    QListWidget* list() { return control<QListWidget>(window(), "ListView_tiles"); }

    // The rows' texts and check marks as the list shows them.
    QStringList rowTexts() {
        QStringList texts;
        // Reads only the row texts; the check marks are read directly where a test needs them.
        for (int row = 0; row < list()->count(); ++row) texts << list()->item(row)->text();
        return texts;
    }
    // The texts the count table gives in order.
    QStringList expectedTexts(TileCountOrder order) {
        QStringList texts;
        // Each expected row is the count table's entry in the given order, joined with the
        // library's name for its tile.
        for (const TCountID& e :
             TileCount_Table(session().project, session().projectLibrary, order))
            texts << TileCountRowText(e, session().projectLibrary.itemName(e.ID));
        return texts;
    }
};

TEST_F(TileCountWindowTest, TheListShowsEveryTileInTheChosenOrderWithThumbnailsAndChecks) {
    const int tiles = session().projectLibrary.usedSlots();
    // One row per used library slot, tiles with a zero count included.
    ASSERT_EQ(list()->count(), tiles);
    EXPECT_EQ(rowTexts(), expectedTexts(TileCountOrder::ByTileId));
    for (int row = 0; row < tiles; ++row) {
        // Every tile starts checked, each with a thumbnail icon.
        EXPECT_EQ(list()->item(row)->checkState(), Qt::Checked);
        EXPECT_FALSE(list()->item(row)->icon().isNull());
    }
    control<QRadioButton>(window(), "RadioButton_bycount")->click();
    EXPECT_EQ(rowTexts(), expectedTexts(TileCountOrder::ByCount));
    // The by-count order must differ from the id order, or the switch back and forth would prove
    // nothing.
    EXPECT_NE(rowTexts(), expectedTexts(TileCountOrder::ByTileId));
    control<QRadioButton>(window(), "RadioButton_byid")->click();
    EXPECT_EQ(rowTexts(), expectedTexts(TileCountOrder::ByTileId));
}

TEST_F(TileCountWindowTest, RenderMosaicLeavesOutTheUncheckedTile) {
    control<QRadioButton>(window(), "RadioButton_bycount")->click();
    // Sorted by count, the first row is the most used tile, and its count must be above zero for
    // leaving it out to change anything.
    const int mostUsed = window().table().front().ID;
    ASSERT_GT(window().table().front().Count, 0);
    QListWidgetItem* first = list()->item(0);
    const QRect box = list()->visualItemRect(first);
    // The check box sits at the row's left edge.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, box.topLeft() + QPoint(10, 16));
    ASSERT_EQ(first->checkState(), Qt::Unchecked);
    QSignalSpy finished(&window(), &TfTileCount::runFinished);
    click(window(), "Button_render");
    waitIdle();
    // Render goes through the host's renderMosaic, which counts its calls and recreates the mosaic
    // on the worker thread.
    ASSERT_EQ(renders, 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.front().front().toBool());
    // Unchecking clears the tile's ItemEnable in the library, so the recreated mosaic never places
    // it.
    EXPECT_FALSE(session().projectLibrary.ItemEnable[mostUsed]);
    EXPECT_EQ(CountTileUse(session().project, session().projectLibrary)[mostUsed], 0);
    // The list is filled again: the tile is now last, with count 0 and without its check.
    EXPECT_EQ(window().table().back(), (TCountID{mostUsed, 0}));
    EXPECT_EQ(list()->item(list()->count() - 1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(rowTexts(), expectedTexts(TileCountOrder::ByCount));
}

TEST_F(TileCountWindowTest, SaveWritesTheListPicturesUnderTheChosenName) {
    const QString chosen = m.dir.filePath("TileCountList.jpg");
    modal::answerFileDialog(chosen);
    click(window(), "Button_save");
    waitIdle();
    // The list pictures are named after the chosen name plus a page number and .jpg; this mosaic
    // fills only page 0.
    EXPECT_EQ(QDir(m.dir.path()).entryList({"TileCountList*"}, QDir::Files),
              QStringList({"TileCountList.jpg0.jpg"}));
    // 12 tiles: the picture is as high as its rows.
    EXPECT_EQ(QImage(chosen + "0.jpg").size(), QSize(512, 12 * 32));
}

TEST_F(TileCountWindowTest, ExportExcelWritesTheWorkbookAndOpensIt) {
    const QString chosen = m.dir.filePath("counts.xlsx");
    modal::answerFileDialog(chosen);
    click(window(), "Button_excel");
    waitIdle();
    ASSERT_TRUE(QFileInfo(chosen).isFile());
    QFile workbook(chosen);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // An .xlsx workbook is a zip archive, and every zip file starts with the bytes PK.
    EXPECT_EQ(workbook.read(2), QByteArray("PK")); // a zip: the .xlsx container
    // After writing, the window opens the workbook once through the host.
    EXPECT_EQ(opened, QStringList({chosen}));
}

TEST_F(TileCountWindowTest, CapsToCollectNextShowsSwatchesBesideTheListUntilTheMosaicChanges) {
    QWidget* panel = control<QWidget>(window(), "Panel_collect");
    EXPECT_FALSE(panel->isVisible()) << "nothing worked out yet";
    const int width = window().width();
    // The expected caps come from the same draw inputs the window uses, limited to
    // CapsToCollectShown.
    const std::vector<CapToCollect> expected =
        CapsToCollect(SessionDrawInputs(session()), CapsToCollectShown);
    ASSERT_FALSE(expected.empty()) << "twelve hues leave colours to collect";

    QSignalSpy finished(&window(), &TfTileCount::runFinished);
    click(window(), "Button_collect");
    // running() is true right after the click, before the worker's result comes back.
    EXPECT_TRUE(window().running());
    waitIdle();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.front().front().toBool());
    EXPECT_FALSE(window().running());
    EXPECT_TRUE(panel->isVisible());
    // The window grows by at least the panel's width, so the list does not shrink to make room.
    EXPECT_GE(window().width(), width + panel->width()) << "the list keeps its room";
    EXPECT_EQ(labelText(window(), "Label_collect"), CapsToCollectSummary(expected));
    const QImage shown = control<QLabel>(window(), "Image_collect")->pixmap().toImage();
    // Both images are turned into RGB32 so a change of pixel format alone cannot fail the
    // comparison.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
              CapsToCollectSwatches(expected).convertToFormat(QImage::Format_RGB32));

    click(window(), "Button_render"); // the mosaic changes: the list no longer tells of it
    waitIdle();
    // After the render the panel is hidden and the window returns to its width from before.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(window().width(), width);
}
