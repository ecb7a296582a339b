/*
 * Tests MosaicEditor on a freshly created mosaic. Edits through paint, assignCandidate and strokes
 * keep the library use counts equal to the counts the cells imply, and the in-memory main view
 * stays within one channel step of a full redraw. Undo and redo restore snapshots exactly, and a
 * busy project blocks edits. A history whose cells were changed behind the editor is dropped, and
 * saved edits open again in a second session. The last fixture repeats the edits on ring cells.
 */
#include "tools/MosaicEditor.h"

#include "app/flow/ProjectFolder.h"
#include "output/DrawModes.h"
#include "output/FinalMosaic.h"
#include "tools/CellRedraw.h"
#include "tools/CreatedMosaic.h"

#include <gtest/gtest.h>

namespace {

// The largest difference of any colour channel between two pictures of the same size.
int maxChannelDifference(const QImage& a, const QImage& b) {
    // Both pictures go to ARGB32 so that pixel() reads them the same way whatever format each was
    // made in. Only red, green and blue are compared.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(x.size(), y.size());
    int worst = 0;
    // The loops cover only the area the two pictures share. A size mismatch fails the EXPECT above
    // without reading past either picture.
    for (int row = 0; row < std::min(x.height(), y.height()); ++row)
        for (int col = 0; col < std::min(x.width(), y.width()); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// A tile other than the one the cell holds.
std::int32_t otherTile(const CreatedMosaic& m, const TCell& cell) {
    // Adding 5 modulo Count gives a different tile whenever Count is neither 1 nor 5. With the
    // default 12 tiles, tile 9 becomes 14 % 12 = 2, and an empty cell (-1) becomes 4.
    return (cell.TileID + 5) % m.session->projectLibrary.Count;
}

class MosaicEditorTest : public ::testing::Test {
protected:
    CreatedMosaic m;
    // Bound after m is built, because members are initialised in declaration order.
    MosaicEditor& editor = *m.editor;
};

TEST_F(MosaicEditorTest, TheMosaicIsMadeWithCountsInStep) {
    ASSERT_TRUE(m.created);
    ASSERT_TRUE(m.project().Rendered);
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    // CreatedMosaic copies the created picture into the view, so it must equal a full drawing with
    // no difference at all.
    EXPECT_EQ(maxChannelDifference(m.view.bitmap(), m.freshDrawing()), 0);
}

TEST_F(MosaicEditorTest, EditsKeepTheCountsInStepWithTheCells) {
    // Cells are indexed [row][column] while the editor takes {x, y}, so Cells[2][3] is cell {3,
    // 2}.
    const TCell& cell = m.project().Cells[2][3];
    const std::int32_t old = cell.TileID;
    const std::int32_t pen = otherTile(m, cell);
    const std::int32_t oldUses = m.library().items[old].UseCount;
    const std::int32_t penUses = m.library().items[pen].UseCount;
    ASSERT_TRUE(editor.paint({3, 2}, pen).happened());
    EXPECT_EQ(m.library().items[old].UseCount, oldUses - 1);
    EXPECT_EQ(m.library().items[pen].UseCount, penUses + 1);
    ASSERT_TRUE(editor.assignCandidate({0, 0}, {pen, 3, 0}).happened());
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
}

TEST_F(MosaicEditorTest, TheViewShowsWhatAFullDrawingOfTheEditedProjectShows) {
    const TCell& cell = m.project().Cells[1][1];
    ASSERT_TRUE(editor.assignCandidate({1, 1}, {otherTile(m, cell), 1, 0}).drawn);
    ASSERT_TRUE(editor.paint({2, 1}, otherTile(m, m.project().Cells[1][2])).drawn);
    // A cell-by-cell redraw may differ from a full drawing by at most 1 in any channel.
    EXPECT_LE(maxChannelDifference(m.view.bitmap(), m.freshDrawing()), 1);
}

TEST_F(MosaicEditorTest, NoCapIsLeftWhereACellLostItsTile) {
    // As a search leaves a cell it found no tile for: empty, the grout showing.
    TCell& cell = m.project().Cells[2][2];
    // The cell is emptied behind the editor's back. The view is redrawn in full and
    // projectReplaced tells the editor, so `empty` is the reference picture with grout in that
    // cell.
    RestoreCell(m.project(), m.library(), {2, 2}, {-1, 0});
    m.view.bitmap() = m.freshDrawing();
    editor.projectReplaced();
    const QImage empty = m.view.bitmap();

    ASSERT_TRUE(editor.paint({2, 2}, 4).happened());
    EXPECT_EQ(cell.TileID, 4);
    // A difference above 20 shows that a cap now covers the grout. The undo must bring back
    // exactly the empty picture, with a difference of 0.
    EXPECT_GT(maxChannelDifference(m.view.bitmap(), empty), 20) << "the cap is drawn";
    ASSERT_TRUE(editor.undo().happened());
    EXPECT_EQ(cell.TileID, -1);
    EXPECT_EQ(maxChannelDifference(m.view.bitmap(), empty), 0);
}

TEST_F(MosaicEditorTest, UndoAndRedoRestoreCellsAndCountsExactly) {
    // states[0] holds the cells before any edit. The stroke paints five cells, including {0, 0}
    // again, yet adds only one state. The check after the edits makes sure each step changed
    // something, so each undo maps to one state.
    std::vector<CreatedMosaic::Snapshot> states{m.snapshot()};
    editor.assignCandidate({0, 0}, {3, 2, 0});
    states.push_back(m.snapshot());
    editor.beginStroke();
    for (int x = 0; x < 4; ++x) editor.paint({x, 1}, 6);
    editor.paint({0, 0}, 6);
    editor.endStroke();
    states.push_back(m.snapshot());
    editor.paint({5, 4}, 2);
    states.push_back(m.snapshot());
    editor.assignCandidate({5, 4}, {9, 5, 0});
    states.push_back(m.snapshot());
    for (std::size_t i = 1; i < states.size(); ++i) ASSERT_NE(states[i], states[i - 1]);

    // The steps are undone from the last back to the first and compared with the state before each
    // one. Back at the start nothing is unsaved. Redoing all of them marks the project as edited
    // again.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(editor.undo().happened());
        EXPECT_EQ(m.snapshot(), states[i - 1]) << "after undoing step " << i;
    }
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.undo().happened());
    EXPECT_FALSE(editor.hasUnsavedEdits());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(editor.redo().happened());
        EXPECT_EQ(m.snapshot(), states[i]) << "after redoing step " << i;
    }
    EXPECT_TRUE(editor.hasUnsavedEdits());
    EXPECT_LE(maxChannelDifference(m.view.bitmap(), m.freshDrawing()), 1);
}

TEST_F(MosaicEditorTest, AHistoryOfCellsChangedElsewhereIsDroppedNotReplayed) {
    editor.paint({1, 0}, otherTile(m, m.project().Cells[0][1]));
    editor.paint({2, 0}, otherTile(m, m.project().Cells[0][2]));
    // Another project (or a new search) comes in without the editor being told.
    RestoreCell(m.project(), m.library(), {2, 0}, {-1, 0});
    const auto changed = m.snapshot();
    EXPECT_FALSE(editor.undo().happened());
    EXPECT_EQ(m.snapshot(), changed);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
}

TEST_F(MosaicEditorTest, PaintingTheTileACellHoldsRedrawsAndRecordsNothing) {
    const TCell& cell = m.project().Cells[3][4];
    const auto before = m.snapshot();
    // The view is blackened first. Painting the tile a cell already holds records no step, but the
    // cell's rectangle (OneCellArea at the preview scale) is drawn again, so its centre is no
    // longer black.
    m.view.bitmap().fill(Qt::black);
    const EditOutcome outcome = editor.paint({4, 3}, cell.TileID);
    EXPECT_TRUE(outcome.happened());
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_FALSE(editor.canUndo());
    const QRect area = OneCellArea(m.project().cfg, cell, editor.previewScale(), 1);
    EXPECT_NE(m.view.bitmap().pixel(area.center()), qRgb(0, 0, 0)) << "the cell is drawn again";
}

TEST_F(MosaicEditorTest, NothingIsEditedWhileTheProjectIsBusy) {
    const auto before = m.snapshot();
    ASSERT_TRUE(editor.paint({0, 0}, otherTile(m, m.project().Cells[0][0])).happened());
    // While busy, canUndo, undo, paint and assignCandidate all refuse. The step recorded before
    // stays in place and undoes once the flag is cleared.
    editor.setBusy(true);
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.undo().happened());
    EXPECT_FALSE(editor.paint({1, 0}, 1).happened());
    EXPECT_FALSE(editor.assignCandidate({1, 0}, {1, 0, 0}).happened());
    editor.setBusy(false);
    ASSERT_TRUE(editor.undo().happened());
    EXPECT_EQ(m.snapshot(), before);
}

TEST_F(MosaicEditorTest, AViewOfAnotherModeIsDrawnAgainInThatMode) {
    // The editor's mode and the view both use dmTileIdColor. An edit redraws in that mode and
    // leaves no difference from a full drawing in it.
    editor.setViewMode(dmTileIdColor);
    m.view.bitmap() = m.freshDrawing(dmTileIdColor);
    editor.paint({1, 1}, otherTile(m, m.project().Cells[1][1]));
    EXPECT_EQ(maxChannelDifference(m.view.bitmap(), m.freshDrawing(dmTileIdColor)), 0);
}

TEST_F(MosaicEditorTest, SavedEditsOpenAgain) {
    editor.assignCandidate({2, 3}, {8, 4, 0});
    editor.paint({0, 4}, 1);
    const auto edited = m.snapshot();
    const QString folder = m.dir.filePath("saved");
    // The session picture is taken from the edited view before SaveProjectTo. projectSaved then
    // clears the unsaved state.
    m.session->mosaicPicture = m.view.bitmap();
    ASSERT_TRUE(SaveProjectTo(*m.session, folder));
    editor.projectSaved();
    EXPECT_FALSE(editor.hasUnsavedEdits());

    // A second mosaic session opens the saved project, and its cells and use counts must equal the
    // edited snapshot.
    CreatedMosaic other;
    ASSERT_TRUE(OpenProject(*other.session, QDir(folder).filePath("Mosaic.Prj")));
    EXPECT_EQ(other.snapshot(), edited);
}

class RingEditorTest : public ::testing::Test {
protected:
    CreatedMosaic m{{.rings = true}};
};

TEST_F(RingEditorTest, RingCellsAreEditedAndDrawnAgain) {
    // Ring cells live in AddonTiles and are addressed as {index, -1}.
    ASSERT_GT(m.project().cfg.AddonTilesCount, 10);
    const TCell& cell = m.project().AddonTiles[4];
    const double rotate = cell.Rotate;
    const auto before = m.snapshot();
    ASSERT_TRUE(m.editor->assignCandidate({4, -1}, {otherTile(m, cell), 3, 0}).happened());
    // Assigning a candidate to a ring cell keeps its Rotate. The two undos bring back the snapshot
    // taken before both edits.
    EXPECT_DOUBLE_EQ(cell.Rotate, rotate);
    ASSERT_TRUE(m.editor->paint({7, -1}, otherTile(m, m.project().AddonTiles[7])).happened());
    EXPECT_EQ(m.snapshot().uses, m.countedUses());
    EXPECT_LE(maxChannelDifference(m.view.bitmap(), m.freshDrawing()), 1);
    m.editor->undo();
    m.editor->undo();
    EXPECT_EQ(m.snapshot(), before);
}

} // namespace
