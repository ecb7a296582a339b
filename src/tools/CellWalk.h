#pragma once
// Moving through the cells from the picker: to a neighbour with the arrow keys, and to the
// worst-matching cell not yet looked at ("Next worst cell").

#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <optional>
#include <vector>

enum class CellStep { Left, Right, Up, Down };

// The neighbour of a grid cell one column or row away, or of a ring cell one number lower (Left,
// Up) or higher (Right, Down); none at the edge of the layout.
std::optional<CellHit> NeighbourCell(const TMosaicProject& project, CellHit from, CellStep step);

// The cells the picker has shown since the project came into the session.
class VisitedCells {
public:
    void mark(CellHit hit);
    bool has(CellHit hit) const;
    void clear();

private:
    static std::size_t slot(CellHit hit);
    std::vector<bool> seen_ = std::vector<bool>(GridStorage * GridStorage + AddonStorage);
};

// The enabled cell with a tile of the library whose tile differs most from its colour (the
// picker's CellTileDiff) among the cells not visited; the first in layout order on a tie (grid
// row by row, then ring cells). None when every such cell has been visited.
std::optional<CellHit> WorstCell(const TMosaicProject& project, const TTilelib& lib,
                                 const VisitedCells& visited);
