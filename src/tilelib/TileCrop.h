#pragma once
// Mending a badly framed tile from its own photograph: the image viewer's "Apply Crop".

#include "base/IoResult.h"
#include "tilelib/TileLib.h"

#include <QRectF>

// Makes the part crop (pixels of tile id's photograph in `source`) the tile's prepared picture:
// the crop preview of that part (CropPreview) is saved over `ready` under the tile's name and the
// tile's colour descriptions (ICinfo, ICinfoRot) are computed again from it. The library object
// changes as adding a tile changes it: imagelib.dat is written when the library is saved.
// Fails, changing nothing, for an id that is no tile, a crop with no area on the photograph, or a
// photograph that cannot be read.
IoResult ApplyTileCrop(TTilelib& lib, int id, const QRectF& crop);
