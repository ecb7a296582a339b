#pragma once
// The size figures of the project, one per line, for the project information window.

#include "engine/MosaicProject.h"
#include "tilelib/TileLibTypes.h"

#include <QStringList>

// "Mosaic size: ", the picture file size, the scale, "Mosaic contains " with the grid cell count,
// and for a library sized in inches or millimetres its tile size, the project's gap size and
// "Real size: " with MosaicRealSize.
QStringList ProjectInfo_Fill(const TMosaicProject& project, const TtileLibCfg& library);

// The size of the built mosaic: each cell is as large as the library's tile, so the mosaic's
// width is FullWidthF / CellWdf tiles of Widthf (its height alike). Millimetres show as metres
// ("1.56 m x 1.04 m") from one metre on and as centimetres below, inches as inches ("61.4 in x
// 40.9 in"), with the regional decimal separator. Empty for a library sized in pixels or sizes
// that are not positive.
QString MosaicRealSize(const TprojectCFG& cfg, const TtileLibCfg& library);
