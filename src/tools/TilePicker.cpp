/*
 * Keeps the picker's current cell, its shown info, its candidate strip and the cells already
 * visited, and passes choices on to the editor. TilePicker_SetCell fills the info, the candidates
 * and the strip in that order. chooseCandidate and refreshCell do something only once a cell has
 * been taken, and projectReplaced resets all of it. The candidate list lives in the editor's
 * targets, not in the picker.
 */
#include "tools/TilePicker.h"

#include "engine/Candidates.h"
#include "tools/CellEdit.h"

PickResult TilePicker::TilePicker_SetCell(CellHit hit) {
    const EditTargets& t = editor_.targets();
    const TCell* cell = CellAt(t.project, hit);
    // Nothing changes when the picker is busy or CellAt finds no cell for hit.
    if (!ready_ || !cell) return {};
    // ready_ is false while the fill runs and true again when it is done.
    ready_ = false;
    current_ = hit;
    hasCell_ = true;
    visited_.mark(hit);
    PickResult result{true, refreshCell().loaded};
    // Filling stops at a photo that cannot be read; the strip then offers nothing of another
    // cell, and the picker stays ready for the next one.
    if (result.loaded) {
        const TCell copy = *cell;
        GetGoodTileList(t.project, t.library, t.options, copy, t.candidates, true);
    } else {
        t.candidates.clear();
    }
    strip_ = BuildCandidateStrip(t.library, t.candidates);
    // A strip photo failure is reported only when the cell info loaded, so the first failure's
    // message is kept.
    if (result.loaded) result.loaded = strip_.loaded;
    ready_ = true;
    return result;
}

const PickerCellInfo& TilePicker::refreshCell() {
    const EditTargets& t = editor_.targets();
    if (hasCell_) info_ = TilePicker_ShowCell(t.project, t.library, current_);
    return info_;
}

QRectF TilePicker::outline() const {
    if (!hasCell_) return {};
    return CellOutline(editor_.targets().project, current_, editor_.previewScale());
}

EditOutcome TilePicker::chooseCandidate(int index) {
    // index is checked against the strip's cards, not the candidate count, so a candidate beyond
    // the 50 cards or past an unreadable photo cannot be chosen.
    if (!hasCell_ || index < 0 || index >= strip_.cards) return {};
    EditOutcome outcome = editor_.assignCandidate(current_, candidate(index));
    refreshCell();
    return outcome;
}

EditOutcome TilePicker::clickStrip(int scroll, double px) {
    return chooseCandidate(StripCardAt(scroll, px, strip_.cards));
}

std::optional<CellHit> TilePicker::neighbour(CellStep step) const {
    if (!hasCell_) return std::nullopt;
    return NeighbourCell(editor_.targets().project, current_, step);
}

std::optional<CellHit> TilePicker::nextWorst() const {
    const EditTargets& t = editor_.targets();
    return WorstCell(t.project, t.library, visited_);
}

void TilePicker::projectReplaced() {
    hasCell_ = false;
    current_ = {-1, -1};
    info_ = {};
    strip_ = {};
    editor_.targets().candidates.clear();
    visited_.clear();
}
