/*
 * Tests for the tile picker window. startSelect shows it, and a routed press calls pickCell, which
 * fills the labels as TilePicker_ShowCell describes and stores the matching candidates in the
 * session. The candidates are drawn as a strip of 128-pixel cards, of which the 512-pixel picture
 * shows four at a time, and the scroll bar shifts the strip in pixels. A click at x chooses the
 * card under x plus the scroll value, writes its tile and rotation into the cell and records an
 * undo step. Other tests cover arrow and digit keys, F3's walk through the worst cells, undo and
 * redo shortcuts, and the pickedCellOutlined signal.
 */
#include "ToolWindowsFixture.h"

#include <QPainter>
#include <QSignalSpy>

#include <numbers>

namespace {

class TilePickerWindow : public ToolWindows {
protected:
    TfTilePicker& picker() { return tools->pickerWindow(); }
};

TEST_F(TilePickerWindow, SelectShowsThePickerAndAClickFillsIt) {
    tools->startSelect();
    EXPECT_TRUE(picker().isVisible());
    EXPECT_TRUE(tools->selectMode());
    // This is the label's text before any pick; later tests use it to show that a click reached no
    // cell.
    EXPECT_EQ(labelText(picker(), "Label_tileid"), "Tild ID");

    ASSERT_TRUE(press(centreOf({3, 2})));
    const PickerCellInfo info = TilePicker_ShowCell(m.project(), m.library(), {3, 2});
    EXPECT_EQ(labelText(picker(), "Label_pos"), info.pos);
    EXPECT_EQ(labelText(picker(), "Label_color"), info.color);
    EXPECT_EQ(labelText(picker(), "Label_tileid"), info.tileId);
    EXPECT_EQ(picker().windowTitle(), info.caption);
    EXPECT_EQ(control<QLabel>(picker(), "Image_cell")->pixmap().toImage(),
              info.card.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(control<QGroupBox>(picker(), "GroupBox_match")->title(), "Images Match the Cell: 12");
    auto* scroll = control<QScrollBar>(picker(), "ScrollBar_candidates");
    // Twelve cards of 128 pixels, with four visible in 512, leave 12 times 128 minus 512, which is
    // 1024 or 128 times 8, to scroll.
    EXPECT_EQ(scroll->maximum(), 128 * 8);
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_EQ(m.session->pickerCandidates.Count, 12);
}

TEST_F(TilePickerWindow, TheThirdCardGoesIntoTheCellAndTheViewRedraws) {
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({3, 2})));
    const TGoodTile third = m.session->pickerCandidates.Tiles[2];
    const TCell& cell = m.project().Cells[2][3];
    ASSERT_NE(cell.TileID, third.tileid);
    const int drawings = m.view.drawings();
    QSignalSpy changed(tools, &EditTools::cellsChanged);

    // With no scroll, x = 2 * 128 + 64 is the middle of the third card.
    clickCandidates(2 * 128 + 64);
    EXPECT_EQ(cell.TileID, third.tileid);
    // The cell's rotation is the card's RotateID in sixths of a full turn.
    EXPECT_DOUBLE_EQ(cell.Rotate, third.RotateID * 2 * std::numbers::pi / 6);
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    EXPECT_GT(m.view.drawings(), drawings);
    const QRect area = OneCellArea(m.project().cfg, cell, 1, 1);
    EXPECT_EQ(m.view.bitmap().copy(area), m.freshDrawing().copy(area));
    EXPECT_EQ(labelText(picker(), "Label_tileid"), QStringLiteral("Tile ID: %1").arg(third.tileid));
    // One card choice emits cellsChanged exactly once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(tools->undoAction()->isEnabled());
}

TEST_F(TilePickerWindow, ScrollingMovesTheCardsUnderTheClicks) {
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({0, 0})));
    auto* scroll = control<QScrollBar>(picker(), "ScrollBar_candidates");
    // A scroll of 3 * 128 puts the fourth card first, so the click at x = 10 below picks Tiles[3].
    scroll->setValue(3 * 128);
    const CandidateStrip strip = BuildCandidateStrip(m.library(), m.session->pickerCandidates);
    EXPECT_EQ(control<CandidatePicture>(picker(), "Image_candidates")->picture(),
              StripVisiblePart(strip.picture, 3 * 128));
    clickCandidates(10);
    EXPECT_EQ(m.project().Cells[0][0].TileID, m.session->pickerCandidates.Tiles[3].tileid);
}

TEST_F(TilePickerWindow, FewCandidatesScrollNotAndClicksOnWhiteDoNothing) {
    // Only tiles 0 to 2 stay enabled, so at most three candidates can match.
    for (int t = 3; t < m.library().Count; ++t) m.library().ItemEnable[t] = false;
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({2, 2})));
    auto* scroll = control<QScrollBar>(picker(), "ScrollBar_candidates");
    // Three cards fit in the four visible slots, so there is nothing to scroll.
    EXPECT_EQ(scroll->maximum(), 0);
    EXPECT_FALSE(scroll->isEnabled());
    EXPECT_EQ(control<QGroupBox>(picker(), "GroupBox_match")->title(), "Images Match the Cell: 3");
    const auto before = m.snapshot();
    // x = 3 * 128 + 20 falls in the empty fourth slot, so the click changes nothing and adds no
    // undo step.
    clickCandidates(3 * 128 + 20);
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_FALSE(tools->undoAction()->isEnabled());
}

TEST_F(TilePickerWindow, AnEmptyCellShowsNoDifference) {
    // The cell is reset to tile -1, which makes it empty.
    RestoreCell(m.project(), m.library(), {4, 1}, {-1, 0});
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({4, 1})));
    EXPECT_EQ(labelText(picker(), "Label_tileid"), "Tile ID: -1");
    EXPECT_TRUE(labelText(picker(), "Label_pos").startsWith("Pos: X"));
    EXPECT_EQ(picker().windowTitle(), EmptyCellCaption);
    EXPECT_FALSE(picker().windowTitle().contains("Diff"));
}

TEST_F(TilePickerWindow, ArrowKeysMoveAndDigitsChoose) {
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({2, 2})));
    // Right then Down moves from cell (2, 2) to (3, 3).
    QTest::keyClick(&picker(), Qt::Key_Right);
    QTest::keyClick(&picker(), Qt::Key_Down);
    const PickerCellInfo info = TilePicker_ShowCell(m.project(), m.library(), {3, 3});
    EXPECT_EQ(labelText(picker(), "Label_pos"), info.pos);
    const TGoodTile second = m.session->pickerCandidates.Tiles[1];
    // Key 2 chooses the second card, at index 1.
    QTest::keyClick(&picker(), Qt::Key_2);
    EXPECT_EQ(m.project().Cells[3][3].TileID, second.tileid);
    // Ten more Rights from column 3 stop at column 5, the last one.
    for (int i = 0; i < 10; ++i) QTest::keyClick(&picker(), Qt::Key_Right);
    EXPECT_EQ(labelText(picker(), "Label_pos"),
              TilePicker_ShowCell(m.project(), m.library(), {5, 3}).pos)
        << "stops at the last column";
}

TEST_F(TilePickerWindow, HidingEndsSelectMode) {
    tools->startSelect();
    picker().hide();
    EXPECT_FALSE(tools->selectMode());
    EXPECT_FALSE(press(centreOf({1, 1})));
    EXPECT_EQ(labelText(picker(), "Label_tileid"), "Tild ID") << "the click went nowhere";
}

TEST_F(TilePickerWindow, ClicksOutsideEveryCellDoNothing) {
    tools->startSelect();
    EXPECT_FALSE(press(QPointF(-50, -50)));
    EXPECT_FALSE(press(QPointF(1e6, 10)));
    EXPECT_EQ(labelText(picker(), "Label_tileid"), "Tild ID");
}

TEST_F(TilePickerWindow, NextWorstOpensTheWorstCellsInTurn) {
    std::vector<std::int32_t> diffs;
    // Every cell's difference is collected and sorted from largest to smallest, so the i-th F3
    // must open the cell with the i-th largest.
    m.project().forEachCell([&](TCell& c) { diffs.push_back(*CellTileDiff(c, m.library())); });
    std::sort(diffs.rbegin(), diffs.rend());
    EXPECT_EQ(tools->nextWorstAction()->shortcut(), QKeySequence(Qt::Key_F3));
    for (int i = 0; i < 3; ++i) {
        tools->nextWorstAction()->trigger();
        EXPECT_TRUE(picker().isVisible());
        EXPECT_TRUE(
            picker().windowTitle().startsWith(QStringLiteral("Current Diff= %1 ").arg(diffs[i])))
            << picker().windowTitle().toStdString();
    }
}

TEST_F(TilePickerWindow, UndoAndRedoFollowTheEditsAndTheShortcuts) {
    EXPECT_EQ(tools->undoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(tools->redoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_FALSE(tools->undoAction()->isEnabled());
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({1, 1})));
    const auto before = m.snapshot();
    const QString shownBefore = labelText(picker(), "Label_tileid");
    clickCandidates(3 * 128 + 5);
    const auto after = m.snapshot();
    ASSERT_NE(after, before);

    // The picker must be the active window before the Ctrl+Z and Ctrl+Y key presses can reach it
    // as shortcuts.
    picker().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker()));
    QTest::keyClick(&picker(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_EQ(labelText(picker(), "Label_tileid"), shownBefore) << "the picker follows the undo";
    EXPECT_TRUE(tools->redoAction()->isEnabled());
    QTest::keyClick(&picker(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(m.snapshot(), after);
    // After a redo the project counts as edited again.
    EXPECT_TRUE(tools->hasUnsavedEdits());

    // Replacing the project clears the undo history, the unsaved flag and the candidate count.
    tools->projectReplaced();
    EXPECT_FALSE(tools->undoAction()->isEnabled());
    EXPECT_FALSE(tools->hasUnsavedEdits());
    EXPECT_EQ(control<QGroupBox>(picker(), "GroupBox_match")->title(), "Images Match the Cell: 0");
}

} // namespace

namespace {

TEST_F(TilePickerWindow, EachCardShowsItsTileNumberAndTheFourthCardIsWhole) {
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({3, 2})));
    auto* picture = control<CandidatePicture>(picker(), "Image_candidates");
    const QImage shown = picture->picture().convertToFormat(QImage::Format_ARGB32);
    // The first four cards fill the 512-pixel picture.
    for (int i = 0; i < 4; ++i) {
        const int tile = m.session->pickerCandidates.Tiles[i].tileid;
        QImage card;
        ASSERT_TRUE(TileCard(m.library(), tile, card));
        DrawCardNumber(card, tile);
        QImage onWhite(card.size(), QImage::Format_ARGB32);
        onWhite.fill(Qt::white);
        // Each expected card carries its tile number and is drawn onto white, as it appears in the
        // strip.
        QPainter(&onWhite).drawImage(0, 0, card);
        // Card i lies at x = 128 * i, 128 by 192 pixels.
        EXPECT_EQ(shown.copy(128 * i, 0, 128, 192), onWhite) << "card " << i;
    }
    // The picture and its fourth card lie inside the group's frame, with room to spare.
    picker().show();
    // The picker is shown and events are processed so that the layout sets the geometry checked
    // below.
    QApplication::processEvents();
    auto* group = control<QGroupBox>(picker(), "GroupBox_match");
    const QRect inGroup(picture->mapTo(group, QPoint(0, 0)), picture->size());
    EXPECT_EQ(picture->size(), QSize(512, 192));
    EXPECT_TRUE(group->contentsRect().contains(inGroup)) << "the frame cuts no card";
    EXPECT_TRUE(
        picker().rect().contains(QRect(picture->mapTo(&picker(), QPoint(0, 0)), picture->size())));
}

TEST_F(TilePickerWindow, ThePickedCellIsOutlinedUntilThePickerCloses) {
    QSignalSpy outlines(tools, &EditTools::pickedCellOutlined);
    tools->startSelect();
    ASSERT_TRUE(press(centreOf({3, 2})));
    ASSERT_FALSE(outlines.isEmpty());
    // The last emission carries the outline as its first argument.
    const QRectF outline = outlines.last().at(0).toRectF();
    EXPECT_EQ(outline, CellOutline(m.project(), {3, 2}, m.editor->previewScale()));
    EXPECT_TRUE(outline.contains(centreOf({3, 2})));
    EXPECT_FALSE(outline.contains(centreOf({4, 2})));

    QTest::keyClick(&picker(), Qt::Key_Right);
    EXPECT_EQ(outlines.last().at(0).toRectF(),
              CellOutline(m.project(), {4, 2}, m.editor->previewScale()));
    picker().close();
    // Closing the picker emits an empty outline.
    EXPECT_TRUE(outlines.last().at(0).toRectF().isEmpty());
    tools->startSelect();
    // Opening the picker again outlines the cell it last showed, (4, 2), without a new press.
    EXPECT_EQ(outlines.last().at(0).toRectF(),
              CellOutline(m.project(), {4, 2}, m.editor->previewScale()))
        << "open again on the same cell";
}

} // namespace
