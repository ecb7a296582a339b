/*
 * Tests for the tile pen window. startPen opens the window and fills its list from the library,
 * and clicking a row makes that tile the pen tile. The fixture's press routes view clicks by the
 * modes taken from editModesChanged, and paints with that signal's pen tile. A press, any number
 * of viewDragged calls and viewReleased together form one stroke, which a single undo reverts.
 * RingPenWindow repeats one check on a mosaic built with rings.
 */
#include "ToolWindowsFixture.h"

namespace {

class TilePenWindow : public ToolWindows {
protected:
    TfTilePen& pen() { return tools->penWindow(); }
};

TEST_F(TilePenWindow, PenFillsTheListAndChoosesTheFirstTile) {
    tools->startPen();
    EXPECT_TRUE(pen().isVisible());
    EXPECT_TRUE(tools->penMode());
    auto* list = control<QListWidget>(pen(), "ListBox_tiles");
    ASSERT_EQ(list->count(), m.library().Count);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(7)->text(), "7");
    // Each row's icon must be at least 32 by 32.
    EXPECT_EQ(list->item(7)->icon().actualSize(QSize(32, 32)), QSize(32, 32));
    EXPECT_EQ(pen().penTile(), 0);
    QImage card;
    ASSERT_TRUE(TileCard(m.library(), 0, card));
    // The card is converted to premultiplied ARGB32 so that it compares equal to the image taken
    // from the label's pixmap.
    EXPECT_EQ(control<QLabel>(pen(), "Image_pentile")->pixmap().toImage(),
              card.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(TilePenWindow, AClickedRowBecomesThePenTileAndPaintsGridCells) {
    tools->startPen();
    clickPenRow(4);
    EXPECT_EQ(pen().penTile(), 4);
    QImage card;
    ASSERT_TRUE(TileCard(m.library(), 4, card));
    EXPECT_EQ(control<QLabel>(pen(), "Image_pentile")->pixmap().toImage(),
              card.convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // A reference is kept so that the later checks read the cell as the paint left it.
    const TCell& cell = m.project().Cells[1][1];
    const double rotate = cell.Rotate;
    ASSERT_TRUE(press(centreOf({1, 1})));
    tools->viewReleased();
    EXPECT_EQ(cell.TileID, 4);
    // Painting replaces the tile but keeps the cell's rotation.
    EXPECT_DOUBLE_EQ(cell.Rotate, rotate);
    // The project's use counts must equal a recount after the edit.
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    const QRect area = OneCellArea(m.project().cfg, cell, 1, 1);
    // Only the edited cell's area is compared with a fresh drawing.
    EXPECT_EQ(m.view.bitmap().copy(area), m.freshDrawing().copy(area));
}

TEST_F(TilePenWindow, ADragPaintsEveryCellItCrossesAsOneUndoStep) {
    tools->startPen();
    clickPenRow(9);
    const auto before = m.snapshot();
    ASSERT_TRUE(press(centreOf({0, 3})));
    // Two points a few pixels either side of each centre in row 3, columns 0 to 4, each give a
    // drag event inside that cell.
    for (int x = 0; x <= 4; ++x) {
        const QPointF c = centreOf({x, 3});
        tools->viewDragged(c + QPointF(-3, 1));
        tools->viewDragged(c + QPointF(3, -1));
    }
    tools->viewReleased();
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(m.project().Cells[3][x].TileID, 9) << x;
    // The snapshot's cells run row by row, six to a row, so row 3, column 5 is index 23; the drag
    // stopped short of it.
    EXPECT_EQ(StateOf(m.project().Cells[3][5]), before.cells[3 * 6 + 5]) << "not reached";
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    // One undo restores the whole snapshot and leaves nothing more to undo, so the drag counted as
    // a single step.
    tools->undoAction()->trigger();
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_FALSE(tools->undoAction()->isEnabled());
}

TEST_F(TilePenWindow, PaintingTheTileACellHoldsChangesNothing) {
    tools->startPen();
    const std::int32_t held = m.project().Cells[2][2].TileID;
    // The pen is given the very tile the cell already holds, so no edit or undo step may follow.
    clickPenRow(held);
    const auto before = m.snapshot();
    ASSERT_TRUE(press(centreOf({2, 2})));
    tools->viewReleased();
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_FALSE(tools->undoAction()->isEnabled());
}

TEST_F(TilePenWindow, HidingEndsPenModeAndSelectModeComesFirst) {
    tools->startPen();
    clickPenRow(2);
    tools->startSelect();
    const auto before = m.snapshot();
    // With both windows open, the click goes to the picker and the pen paints nothing.
    ASSERT_TRUE(press(centreOf({0, 0})));
    EXPECT_EQ(m.snapshot(), before) << "the picker took the click";
    tools->pickerWindow().hide();
    pen().hide();
    EXPECT_FALSE(tools->penMode());
    // With both windows hidden, the click is routed nowhere and press reports false.
    EXPECT_FALSE(press(centreOf({0, 0})));
    EXPECT_EQ(m.snapshot(), before);
}

class RingPenWindow : public ToolWindows {
protected:
    RingPenWindow() : ToolWindows({.rings = true}) {}
};

TEST_F(RingPenWindow, RingCellsTakeThePenTile) {
    tools->startPen();
    clickPenRow(5);
    const CellHit hit{9, -1};
    const TCell& cell = *CellAt(m.project(), hit);
    const std::int32_t old = cell.TileID;
    // The old tile must differ from 5, or the paint would change nothing.
    ASSERT_NE(old, 5);
    ASSERT_TRUE(press(centreOf(hit)));
    tools->viewReleased();
    EXPECT_EQ(cell.TileID, 5);
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    const QRect area = OneCellArea(m.project().cfg, cell, 1, 1);
    EXPECT_EQ(m.view.bitmap().copy(area), m.freshDrawing().copy(area));
}

} // namespace
