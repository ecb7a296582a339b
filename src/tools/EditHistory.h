#pragma once
// The hand edits since the last search or opening, for undo and redo. Edits come in steps: a
// picker choice is one step, a pen stroke (press, drag across cells, release) is one.

#include "tools/CellEdit.h"

#include <cstddef>
#include <optional>
#include <vector>

class EditHistory {
public:
    using Step = std::vector<CellChange>;

    // Nothing to undo or redo, and the project as it is counts as saved: after a search, an
    // opening or a new project.
    void clear();

    // Changes recorded between these two form one step; a step without changes leaves no trace.
    void beginStep();
    void endStep();
    bool stepOpen() const { return open_; }

    // Adds a change to the open step, or as a step of its own when none is open. A change that
    // leaves its cell as it was is not recorded. Recording drops what could be redone.
    void record(const CellChange& change);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The step to take back (its changes in the order they were made) and marks it undone; none
    // when there is nothing to undo. An open step is closed first.
    std::optional<Step> takeUndo();
    // The step to do again and marks it done; none when there is nothing to redo.
    std::optional<Step> takeRedo();

    // Whether the cells differ from the state last saved (or cleared).
    bool modified() const { return saved_ != done_; }
    void markSaved() { saved_ = done_; }

private:
    std::vector<Step> steps_;
    std::size_t done_ = 0; // steps_[0 .. done_) are in the cells
    // The number of steps done when the project was saved; none when that state can no longer be
    // reached because what led to it was dropped.
    std::optional<std::size_t> saved_ = 0;
    bool open_ = false;
    bool openStepHasChanges_ = false; // the open step is steps_.back()
};
