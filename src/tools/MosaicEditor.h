#pragma once
// Hand edits of a drawn mosaic as the picker and the pen make them: each change goes into the
// project's cells with the use counts in step, is recorded for undo and redo, and the main view
// is redrawn where it changed.

#include "base/IoResult.h"
#include "engine/GoodTileList.h"
#include "output/DrawInputs.h"
#include "output/DrawModes.h"
#include "output/DrawTarget.h"
#include "tools/EditHistory.h"

#include <span>
#include <vector>

// The long-lived objects of the run that editing reads and changes. They belong to the main
// window's session; the editor only refers to them, so they must outlive it.
struct EditTargets {
    TMosaicProject& project;
    TTilelib& library;       // the project library; edits change its use counts
    TRenderOptions& options; // what the drawing reads; the grout colour window changes it
    const QImage& mainImage; // the cropped source at half the mosaic's pixel size
    const double& mainImageScale;
    const ShapeMaskSet& shapeMasks;
    const float& idTextSize;   // tile number text size of the number views
    TGoodTileList& candidates; // the picker's candidate list
    DrawTarget& view;          // the main view, drawn at the project's PreviewScale
};

// What an edit, an undo or a redo did.
struct EditOutcome {
    std::vector<CellHit> cells; // the cells it touched; none when it did nothing
    IoResult drawn;             // the view's redraw; fails when a tile photo cannot be read
    bool happened() const { return !cells.empty(); }
};

class MosaicEditor {
public:
    explicit MosaicEditor(const EditTargets& targets) : t_(targets) {}

    const EditTargets& targets() const { return t_; }
    DrawInputs drawInputs() const;
    double previewScale() const { return t_.project.cfg.PreviewScale; }

    // The mode the main view shows (dmFinal at first). The final picture is redrawn where an
    // edit changed it; the cell views are drawn again whole.
    void setViewMode(int mode) { viewMode_ = mode; }
    int viewMode() const { return viewMode_; }

    // While long work reads the project (the grout colour's redraw) every edit is refused.
    void setBusy(bool busy) { busy_ = busy; }
    bool busy() const { return busy_; }

    // The picker's choice for a cell (grid cells take the candidate's orientation too).
    EditOutcome assignCandidate(CellHit hit, const TGoodTile& candidate);
    // The pen. Between beginStroke and endStroke every painted cell belongs to one undo step.
    EditOutcome paint(CellHit hit, std::int32_t tile);
    void beginStroke() { history_.beginStep(); }
    void endStroke() { history_.endStep(); }

    EditOutcome undo();
    EditOutcome redo();
    bool canUndo() const { return !busy_ && history_.canUndo(); }
    bool canRedo() const { return !busy_ && history_.canRedo(); }

    // A new project is in the session (search or opening): nothing to undo, nothing unsaved.
    // Undo and redo also drop the history on their own when they find the cells changed past
    // the editor.
    void projectReplaced() { history_.clear(); }
    void projectSaved() { history_.markSaved(); }
    bool hasUnsavedEdits() const { return history_.modified(); }

private:
    // Records the change and redraws the view where it changed.
    EditOutcome apply(const std::optional<CellChange>& change);
    // Puts a step's changes (or their reverse) back into the cells and redraws. A step whose
    // cells no longer hold what it started from drops the whole history instead.
    EditOutcome replay(const std::vector<CellChange>& step, bool backwards);
    bool holdsStartOf(std::span<const CellChange> changes) const;
    IoResult redraw(std::span<const CellChange> changes);

    EditTargets t_;
    EditHistory history_;
    int viewMode_ = dmFinal;
    bool busy_ = false;
};
