#pragma once
// A tile's photo fitted and centred on a square of one colour, as the lists and the guide cards
// show it.

#include "base/IoResult.h"
#include "color/ColorTypes.h"
#include "tilelib/TileLib.h"

#include <QImage>

// thumbnail becomes side x side of background with tile id's photo fitted and centred on it, or
// the result names the photo that could not be read.
IoResult TileThumbnail(const TTilelib& library, int id, int side, TAlphaColor background,
                       QImage& thumbnail);
