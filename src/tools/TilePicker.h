#pragma once
// The tile picker without its window: the cell it shows, its ranked candidates and their strip,
// and the choices the user makes from it.

#include "tools/CandidateStrip.h"
#include "tools/CellWalk.h"
#include "tools/MosaicEditor.h"
#include "tools/PickerCellInfo.h"

#include <QImage>

// What taking a cell did.
struct PickResult {
    bool taken = false; // false: the picker was busy or the cell does not exist
    IoResult loaded;    // a tile photo could not be read; the picker filled what it could
};

class TilePicker {
public:
    explicit TilePicker(MosaicEditor& editor) : editor_(editor) {}

    // "Select": the picker takes the next cell.
    void makeReady() { ready_ = true; }
    bool ready() const { return ready_; }

    // TilePicker_SetCell: makes hit the current cell, shows it and ranks every enabled tile of the
    // library for it (GetGoodTileList without the repeat limits) into the picker's candidate
    // list, and builds the strip. Ignored while the picker is busy (not ready).
    PickResult TilePicker_SetCell(CellHit hit);

    bool hasCell() const { return hasCell_; }
    CellHit current() const { return current_; }
    const PickerCellInfo& cellInfo() const { return info_; }
    // The current cell's outline in the main view's logical pixels; empty without a cell.
    QRectF outline() const;
    // Shows the current cell again (after its tile changed).
    const PickerCellInfo& refreshCell();

    int candidateCount() const { return editor_.targets().candidates.Count; }
    const TGoodTile& candidate(int index) const {
        return editor_.targets().candidates.Tiles[index];
    }
    int scrollMax() const { return StripScrollMax(candidateCount()); }
    const QImage& strip() const { return strip_.picture; }
    // The cards on the strip: min(candidates, 50), fewer when a photo could not be read.
    int cardCount() const { return strip_.cards; }

    // The candidate at index puts its tile into the current cell; a card not on the strip does
    // nothing.
    EditOutcome chooseCandidate(int index);
    // A click on the strip's view scrolled to scroll at horizontal position px.
    EditOutcome clickStrip(int scroll, double px);

    // The neighbour of the current cell in a direction.
    std::optional<CellHit> neighbour(CellStep step) const;
    // The worst-matching cell the picker has not shown yet.
    std::optional<CellHit> nextWorst() const;

    // A new project is in the session: no current cell, no candidates, no cell visited.
    void projectReplaced();

private:
    MosaicEditor& editor_;
    bool ready_ = false;
    bool hasCell_ = false;
    CellHit current_{-1, -1};
    PickerCellInfo info_;
    CandidateStrip strip_;
    VisitedCells visited_;
};
