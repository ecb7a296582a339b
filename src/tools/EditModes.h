#pragma once
// Where a click on the main view goes while the picker or the pen is open.

#include "engine/MosaicProject.h"

enum class ViewClickTarget { None, Picker, Pen };

// The picker in select mode; otherwise the pen in pen mode when it has a tile (not negative);
// nowhere for a click outside every cell (a negative X).
constexpr ViewClickTarget RouteViewClick(bool selectMode, bool penMode, CellHit hit, int penTile) {
    if (hit.X < 0) return ViewClickTarget::None;
    if (selectMode) return ViewClickTarget::Picker;
    if (penMode && penTile >= 0) return ViewClickTarget::Pen;
    return ViewClickTarget::None;
}
