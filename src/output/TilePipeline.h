#pragma once
// Preparing a tile photo for one cell of the final picture: the photo cropped to the size the
// cells are prepared at, its colours pulled towards the cell's, the source picture under the cell
// blended over it and the cell's shape cut out of it.
//
// The colour shift, the blend and the cut run as one pass over the tile's rows: they are the
// arithmetic of ShiftBitmapTowards, DrawBitmapBlended (smooth stretching) and ApplyAlphaMask,
// without the temporary pictures and painters those need per call, which would cost more than the
// pass itself once per cell of a large mosaic.

#include "engine/ProjectTypes.h"
#include "tilelib/TileLibTypes.h"

#include <QImage>
#include <QSize>

// Tiles are prepared at this multiple of the cell's pixel size, so that turning and scaling keep
// their detail.
constexpr int TileSupersampling = 4;

// The photo centre-cropped and scaled to cover size, in Format_ARGB32.
QImage CropTilePhoto(const QImage& photo, QSize size);

// The alpha of a 256 x 256 shape mask stretched smoothly to size (Format_Alpha8).
QImage StretchShapeMask(const QImage& mask, QSize size);

// What the colour and blend steps read besides the tile and the cell.
struct TileToning {
    const TRenderOptions& options;
    const QImage& mainImage; // Format_RGB32, see BlendSourceImage
    double mainImageScale;
};

// The source picture as the blend reads it: opaque, Format_RGB32.
QImage BlendSourceImage(const QImage& mainImage);

// The cropped tile (Format_ARGB32) toned for the cell, in Format_ARGB32_Premultiplied:
// 1. with ColorAdjust above 0.05 every channel shifted by Trunc(ColorAdjust * (cell - tile)) of
//    the whole-area colours, clamped to 0..255;
// 2. with AlphaBlend above 0.05 the source picture's area under the cell (CellRect times
//    mainImageScale) stretched bilinearly over the tile and mixed into its colours at the weight
//    AlphaBlend;
// 3. the alpha taken from maskAlpha (the tile's size), pixels below 128 cleared.
// A mask of another size leaves nothing of the tile (a null picture).
QImage ToneAndMaskTile(const QImage& cropped, const QImage& maskAlpha, const TTileItem& tile,
                       const TCell& cell, const TileToning& toning);
