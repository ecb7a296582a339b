#pragma once
// Drawing the whole project into a target picture in any view mode: the cell views or the final
// picture on its background.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"
#include "output/DrawTarget.h"

#include <QImage>
#include <QRect>

#include <optional>

// Paints the final picture's background over all of picture: the source picture stretched over
// it with "Main Image as Background", else the grout colour. With an area (picture pixels), only
// the pixels inside it are painted, as the whole painting would paint them.
void PaintFinalBackground(const DrawInputs& inputs, QImage& picture,
                          std::optional<QRect> area = {});

// Sizes image for the mosaic at scale (logical size, and a bitmap at the display's scale factor),
// clears it to white and draws the project in mode.
IoResult Draw_ToImage(const DrawInputs& inputs, int mode, DrawTarget& image, double scale,
                      const Progress& progress = {});

struct FitDrawing {
    float scale = 0; // logical pixels per mosaic pixel
    IoResult result;
};

// Shrinks bitmap to the largest rectangle of the mosaic's aspect ratio inside its logical size,
// fills it with light blue and draws the project in mode at the scale that fits. A mosaic without
// a size draws nothing and gives scale 0.
FitDrawing Draw_ToBitmapFit(const DrawInputs& inputs, int mode, QImage& bitmap,
                            const Progress& progress = {});

// Gives image a bitmap of its own size and draws into it as Draw_ToBitmapFit.
FitDrawing Draw_ToImageFit(const DrawInputs& inputs, int mode, DrawTarget& image,
                           const Progress& progress = {});
