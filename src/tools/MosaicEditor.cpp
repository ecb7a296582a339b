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
    const auto put = [&](const CellChange& c) {
        const CellChange done = backwards ? CellChange{c.cell, c.after, c.before} : c;
        RestoreCell(t_.project, t_.library, done.cell, done.after);
        applied.push_back(done);
    };
    if (backwards)
        std::for_each(step.rbegin(), step.rend(), put);
    else
        std::for_each(step.begin(), step.end(), put);
    EditOutcome outcome;
    for (const CellChange& c : applied) outcome.cells.push_back(c.cell);
    outcome.drawn = redraw(applied);
    return outcome;
}

IoResult MosaicEditor::redraw(std::span<const CellChange> changes) {
    QImage& picture = t_.view.bitmap();
    if (picture.isNull()) return {};
    IoResult drawn;
    if (viewMode_ == dmFinal) {
        const QRect area = ChangedArea(t_.project, changes, picture, previewScale());
        drawn = RedrawFinalArea(drawInputs(), picture, previewScale(), area);
        t_.view.bitmapChanged();
    } else {
        drawn = Draw_ToImage(drawInputs(), viewMode_, t_.view, previewScale());
    }
    return drawn;
}
