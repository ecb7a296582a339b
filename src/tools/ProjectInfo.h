#pragma once
// The size figures of the project, one per line, for the project information window.

#include "engine/MosaicProject.h"
#include "tilelib/TileLibTypes.h"

#include <QStringList>

// "Mosaic size: ", the picture file size, the scale, "Mosaic contains " with the grid cell count,
// and for a library sized in inches or millimetres its tile size and the project's gap size.
QStringList ProjectInfo_Fill(const TMosaicProject& project, const TtileLibCfg& library);
