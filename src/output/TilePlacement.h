#pragma once
// Putting a prepared tile onto the picture: the tile, turned and scaled by an affine map, is
// resampled onto the picture's own pixel grid, and the result laid over the picture.
//
// Resampling straight to the picture's grid turns and shrinks the tile in one step, so nothing is
// interpolated twice. A tile shrunk four times or more is first halved by averaging 2 x 2 blocks,
// as often as that holds; then every picture pixel averages an n x n grid of point samples (n the
// remaining shrink factor, rounded up), which turns the supersampled tile's detail into smooth
// edges. Where the tile is not shrunk, a pixel takes the bilinear sample at its centre.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTransform>

#include <optional>

// A tile ready to lay over the picture: premultiplied pixels and the picture pixel of their top
// left corner. Null when the tile misses the picture.
struct PlacedTile {
    QImage pixels;
    QPoint at;
};

// Resamples tile (Format_ARGB32_Premultiplied) mapped by toPicture (tile pixel coordinates to
// picture pixel coordinates) for a picture of pictureSize pixels.
PlacedTile PlaceTile(const QImage& tile, QTransform toPicture, QSize pictureSize);

// Lays tile over picture (Format_ARGB32_Premultiplied or Format_RGB32) by source-over; with a
// clip, only the picture pixels inside it change.
void CompositeTile(QImage& picture, const PlacedTile& tile, std::optional<QRect> clip = {});
