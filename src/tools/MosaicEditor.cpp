/*
 * Sends picker and pen edits through CellEdit, records them in the history and redraws the main
 * view. Every public edit is refused while busy. Undo and redo first check with holdsStartOf that
 * the cells still hold what the step expects. They then put the states back with RestoreCell and
 * redraw the touched area.
 */
#include "tools/MosaicEditor.h"

#include "output/ProjectPicture.h"
#include "tools/CellRedraw.h"

#include <algorithm>

DrawInputs MosaicEditor::drawInputs() const {
    return {t_.project,        t_.library,    t_.options,   t_.mainImage,
            t_.mainImageScale, t_.shapeMasks, t_.idTextSize};
}

EditOutcome MosaicEditor::assignCandidate(CellHit hit, const TGoodTile& candidate) {
    if (busy_) return {};
    return apply(
        AssignCandidate(t_.project, t_.library, hit, candidate.tileid, candidate.RotateID));
}

EditOutcome MosaicEditor::paint(CellHit hit, std::int32_t tile) {
    if (busy_) return {};
    return apply(PaintTile(t_.project, t_.library, hit, tile));
}

EditOutcome MosaicEditor::apply(const std::optional<CellChange>& change) {
    if (!change) return {};
    history_.record(*change);
    // A single change, so its cell is the whole outcome and the only area redrawn.
    return {{change->cell}, redraw(std::span(&*change, 1))};
}

EditOutcome MosaicEditor::undo() {
    if (busy_) return {};
    const auto step = history_.takeUndo();
    return step ? replay(*step, true) : EditOutcome{};
}

EditOutcome MosaicEditor::redo() {
    if (busy_) return {};
    const auto step = history_.takeRedo();
    return step ? replay(*step, false) : EditOutcome{};
}

EditOutcome MosaicEditor::replay(const std::vector<CellChange>& step, bool backwards) {
    std::vector<CellChange> applied;
    applied.reserve(step.size());
    const auto turn = [&](const CellChange& c) {
        // Undo swaps before and after and walks the step backwards, so a cell changed twice in one
        // step returns to its first state.
        applied.push_back(backwards ? CellChange{c.cell, c.after, c.before} : c);
    };
    if (backwards)
        std::for_each(step.rbegin(), step.rend(), turn);
    else
        std::for_each(step.begin(), step.end(), turn);
    if (!holdsStartOf(applied)) {
        // The cells were changed past the editor (another project, a new search): the history
        // no longer describes them, and replaying it would spoil them.
        history_.clear();
        return {};
    }
    for (const CellChange& c : applied) RestoreCell(t_.project, t_.library, c.cell, c.after);
    EditOutcome outcome;
    for (const CellChange& c : applied) outcome.cells.push_back(c.cell);
    outcome.drawn = redraw(applied);
    return outcome;
}

bool MosaicEditor::holdsStartOf(std::span<const CellChange> changes) const {
    // The state each cell is in when its change comes, the earlier changes of the step applied.
    std::vector<CellChange> passed;
    for (const CellChange& c : changes) {
        const TCell* cell = CellAt(t_.project, c.cell);
        if (!cell) return false;
        CellState now = StateOf(*cell);
        // Undoing a step that took cell A from 3 to 5 to 7 gives the changes 7→5 and 5→3. The
        // second is checked against 5, the first change's after, not against the cell's 7.
        for (const CellChange& p : passed)
            if (p.cell == c.cell) now = p.after;
        if (now != c.before) return false;
        passed.push_back(c);
    }
    return true;
}

IoResult MosaicEditor::redraw(std::span<const CellChange> changes) {
    QImage& picture = t_.view.bitmap();
    // There is no picture to redraw into yet, and that counts as success.
    if (picture.isNull()) return {};
    IoResult drawn;
    if (viewMode_ == dmFinal) {
        const QRect area = ChangedArea(t_.project, changes, picture, previewScale());
        drawn = RedrawFinalArea(drawInputs(), picture, previewScale(), area);
        // The pixels were written through a reference to the view's bitmap, so the view is told
        // here that they changed.
        t_.view.bitmapChanged();
    } else {
        // Other modes are drawn again whole, straight into the view.
        drawn = Draw_ToImage(drawInputs(), viewMode_, t_.view, previewScale());
    }
    return drawn;
}
