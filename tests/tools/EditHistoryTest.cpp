/*
 * Tests the undo history of cell changes. A lone record becomes a step of its own, and
 * beginStep/endStep gather a stroke into one step. takeUndo and takeRedo move whole steps between
 * the undo and redo sides, and modified() compares the current position with the one given by
 * markSaved. Each test builds a fresh EditHistory and drives it through record, step, undo, redo,
 * save and clear calls in turn, reading cell.X to tell the steps apart.
 */
#include "tools/EditHistory.h"

#include <gtest/gtest.h>

namespace {

// Builds a change of cell (x, 0) from tile `from` to tile `to`, with the second field of both
// states 0. Only x differs between steps, so cell.X names the step that comes back.
CellChange change(int x, int from, int to) {
    return {{x, 0}, {from, 0}, {to, 0}};
}

TEST(EditHistory, UndoAndRedoGiveTheStepsBackInTurn) {
    EditHistory h;
    EXPECT_FALSE(h.canUndo());
    h.record(change(0, 1, 2));
    h.record(change(1, 3, 4));
    ASSERT_TRUE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
    // takeUndo hands back the newest step first (X 1, then X 0), and returns an empty value once
    // nothing is left to undo.
    EXPECT_EQ(h.takeUndo()->front().cell.X, 1);
    EXPECT_EQ(h.takeUndo()->front().cell.X, 0);
    EXPECT_FALSE(h.takeUndo());
    // Redo runs in the reverse order of undo: the step undone last (X 0) comes back first.
    EXPECT_EQ(h.takeRedo()->front().cell.X, 0);
    EXPECT_TRUE(h.canRedo());
    EXPECT_EQ(h.takeRedo()->front().cell.X, 1);
    EXPECT_FALSE(h.takeRedo());
}

TEST(EditHistory, AStrokeIsOneStepInTheOrderItWasPainted) {
    EditHistory h;
    h.beginStep();
    for (int x = 0; x < 3; ++x) h.record(change(x, 0, 5));
    h.endStep();
    // This record falls outside the closed stroke, so it is a step of its own. The first takeUndo
    // removes it and the second returns the three-change stroke.
    h.record(change(7, 0, 1));
    h.takeUndo();
    const auto stroke = h.takeUndo();
    ASSERT_TRUE(stroke);
    ASSERT_EQ(stroke->size(), 3u);
    // Changes inside a step keep the order they were recorded in, from X 0 to X 2.
    EXPECT_EQ((*stroke)[0].cell.X, 0);
    EXPECT_EQ((*stroke)[2].cell.X, 2);
    EXPECT_FALSE(h.canUndo());
}

TEST(EditHistory, ChangesThatChangeNothingLeaveNoStep) {
    EditHistory h;
    // From and to are both 3, so nothing is recorded. An open step that only gets such changes
    // leaves no step either.
    h.record(change(0, 3, 3));
    h.beginStep();
    h.record(change(1, 2, 2));
    h.endStep();
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.modified());
}

TEST(EditHistory, UndoClosesAnOpenStroke) {
    EditHistory h;
    h.beginStep();
    h.record(change(0, 0, 1));
    // takeUndo on an open step closes it and undoes it. The records after it are not inside any
    // step, so each undoes alone (size 1).
    h.takeUndo();
    h.record(change(1, 0, 1));
    h.record(change(2, 0, 1));
    EXPECT_EQ(h.takeUndo()->size(), 1u) << "later edits are steps of their own";
}

TEST(EditHistory, ANewEditDropsWhatCouldBeRedone) {
    EditHistory h;
    h.record(change(0, 0, 1));
    h.record(change(1, 0, 1));
    h.takeUndo();
    // Recording after an undo drops the redo side: the step for X 1 is gone, and undo now returns
    // X 2, then X 0.
    h.record(change(2, 0, 1));
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(h.takeUndo()->front().cell.X, 2);
    EXPECT_EQ(h.takeUndo()->front().cell.X, 0);
}

TEST(EditHistory, ModifiedFollowsTheSavedState) {
    EditHistory h;
    h.record(change(0, 0, 1));
    EXPECT_TRUE(h.modified());
    h.markSaved();
    EXPECT_FALSE(h.modified());
    h.takeUndo();
    EXPECT_TRUE(h.modified()) << "the saved file holds the edit";
    h.takeRedo();
    EXPECT_FALSE(h.modified());
    // Trace: after undoing to the start, recording X 1 drops the saved step from redo. Undoing X 1
    // returns to the start, which still differs from the saved position, so modified stays true.
    h.takeUndo();
    h.record(change(1, 0, 1));
    EXPECT_TRUE(h.modified());
    h.takeUndo();
    EXPECT_TRUE(h.modified()) << "the saved state can no longer be reached";
}

TEST(EditHistory, ClearingForgetsEverything) {
    EditHistory h;
    h.record(change(0, 0, 1));
    h.record(change(1, 0, 1));
    h.takeUndo();
    // clear empties both sides and also counts as unmodified, although markSaved was never called.
    h.clear();
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.canRedo());
    EXPECT_FALSE(h.modified());
}

} // namespace
