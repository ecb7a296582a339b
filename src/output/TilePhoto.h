#pragma once
// Reading a tile's prepared photo from the library's `ready` folder.

#include "base/IoResult.h"
#include "tilelib/TileLib.h"

#include <QImage>

// Whether id names one of the library's tiles (0 to Count - 1); cells naming any other tile are
// drawn as cells without a tile.
bool IsLibraryTile(const TTilelib& library, int id);

// Loads tile id's photo into photo, or names the file that could not be read (ReadReadyPicture: a
// picture far larger than the library's tiles is not decoded).
IoResult LoadTilePhoto(const TTilelib& library, int id, QImage& photo);

// A tile made from the 8 x 8 colour grid of its description (the prepared photo at the resolution
// the library keeps in its file): the largest centred part of the grid with the aspect of size,
// stretched bilinearly over size, opaque, Format_ARGB32. What CropTilePhoto makes of the photo,
// at the grid's detail.
QImage DescriptionTile(const TimgColorInfo& info, QSize size);
