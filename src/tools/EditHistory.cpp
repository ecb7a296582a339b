/*
 * Keeps the undo steps as a list with a count of those done. Recording after an undo drops the
 * steps that could be redone.
 */
#include "tools/EditHistory.h"

void EditHistory::clear() {
    steps_.clear();
    done_ = 0;
    saved_ = 0;
    open_ = false;
    openStepHasChanges_ = false;
}

void EditHistory::beginStep() {
    open_ = true;
    openStepHasChanges_ = false;
}

void EditHistory::endStep() {
    open_ = false;
    openStepHasChanges_ = false;
}

void EditHistory::record(const CellChange& change) {
    if (!change.changesCell()) return;
    if (!open_ || !openStepHasChanges_) {
        steps_.resize(done_);
        // Here the saved state was among the dropped steps: with done_ 2 and saved_ 3 it can no
        // longer be reached, so modified() stays true until markSaved.
        if (saved_ && *saved_ > done_) saved_.reset();
        steps_.emplace_back();
        ++done_;
        openStepHasChanges_ = open_;
    }
    steps_.back().push_back(change);
}

std::optional<EditHistory::Step> EditHistory::takeUndo() {
    endStep();
    if (!canUndo()) return std::nullopt;
    return steps_[--done_];
}

std::optional<EditHistory::Step> EditHistory::takeRedo() {
    endStep();
    if (!canRedo()) return std::nullopt;
    return steps_[done_++];
}
