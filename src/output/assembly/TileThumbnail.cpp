/*
 * Loads the tile's photo and fits it centred on a side x side square of background; on a failed
 * load it returns that result with thumbnail untouched.
 */
#include "output/assembly/TileThumbnail.h"

#include "color/BitmapOps.h"
#include "output/TilePhoto.h"

IoResult TileThumbnail(const TTilelib& library, int id, int side, TAlphaColor background,
                       QImage& thumbnail) {
    QImage photo;
    if (IoResult loaded = LoadTilePhoto(library, id, photo); !loaded) return loaded;
    FitBitmapCentered(photo, thumbnail, side, side, background);
    return {};
}
