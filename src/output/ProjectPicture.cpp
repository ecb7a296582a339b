/*
 * Draws the project into view bitmaps. Draw_ToImage sizes its target from the mosaic's full size
 * times a given scale. Draw_ToBitmapFit picks the largest scale at which the mosaic fits the
 * bitmap's logical size. Both make a bitmap at the display's pixel ratio and hand it to
 * drawProject. That routes the final and as-built modes to the final-mosaic painter after their
 * background is painted, the heat map to its own painter, and every other mode to the cell
 * drawing. The DrawTarget versions call bitmapChanged after drawing, whatever the result.
 */
#include "output/ProjectPicture.h"

#include "output/CellLoops.h"
#include "output/DrawModes.h"
#include "output/FinalMosaic.h"
#include "output/HeatMap.h"
#include "output/QualityScore.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb FitBackground = 0xFF66CCFF;
// Sides beyond this are no picture that could be allocated; they are cut here so that the
// conversion to an integer stays defined.
constexpr double MaxSide = 1 << 20;

int wholePixels(double length) {
    // The negated test also sends NaN to 0. Longer lengths are truncated, so 2000.7 gives 2000.
    if (!(length > 0)) return 0;
    return static_cast<int>(std::min(length, MaxSide));
}

// A cleared bitmap of w x h device pixels at the display's scale factor.
QImage newBitmap(int w, int h, double screenScale, QRgb fill) {
    QImage bitmap(w, h, QImage::Format_ARGB32_Premultiplied);
    // A size too large to allocate gives a null image. It is returned as is, and drawProject then
    // draws nothing into it.
    if (bitmap.isNull()) return bitmap;
    bitmap.setDevicePixelRatio(screenScale);
    bitmap.fill(fill);
    return bitmap;
}

IoResult drawProject(const DrawInputs& in, int mode, QImage& bitmap, double scale,
                     const Progress& progress) {
    if (bitmap.isNull()) return {};
    if (mode == dmFinal || mode == dmAsBuilt) {
        const TRenderOptions asBuilt = AsBuiltOptions(in.options);
        // As built, the picture is drawn without colour shift, without blend and on grout. The
        // final mode keeps the inputs' own options.
        const DrawInputs picture = mode == dmAsBuilt ? WithOptions(in, asBuilt) : in;
        // The background goes down first because Draw_FinalMosaic lays the tiles over the bitmap's
        // pixels.
        PaintFinalBackground(picture, bitmap);
        return Draw_FinalMosaic(picture, bitmap, scale, progress);
    }
    // Only the cell views and the heat map draw through a QPainter, with antialiasing. The final
    // modes write into the bitmap directly.
    QPainter canvas(&bitmap);
    canvas.setRenderHint(QPainter::Antialiasing);
    if (mode == dmHeatMap) return Draw_HeatMap(in, canvas, scale, progress);
    return Draw_Allcell(in, canvas, mode, scale, progress);
}

} // namespace

void PaintFinalBackground(const DrawInputs& inputs, QImage& picture, std::optional<QRect> area) {
    if (picture.isNull()) return;
    const QColor grout = QColor::fromRgba(inputs.options.GroutColor);
    // A full repaint in grout uses QImage::fill and needs no painter.
    if (!area && !inputs.options.MainImageBackground) {
        picture.fill(grout);
        return;
    }
    // When the source is wanted as background but there is none, the pixels are left as they are.
    if (inputs.options.MainImageBackground && inputs.mainImage.isNull()) return;
    QPainter canvas(&picture);
    if (area) {
        // area is in device pixels, while the painter works in logical ones. For example, area
        // (20, 10, 40, 40) at ratio 2 clips the logical rectangle (10, 5, 20, 20).
        const double d = picture.devicePixelRatio();
        canvas.setClipRect(
            QRectF(area->x() / d, area->y() / d, area->width() / d, area->height() / d));
    }
    if (!inputs.options.MainImageBackground) {
        // Source mode replaces each pixel, alpha included, as fill does, so a partial repaint
        // matches a full one even for a translucent grout colour.
        canvas.setCompositionMode(QPainter::CompositionMode_Source);
        canvas.fillRect(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), grout);
        return;
    }
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    // The source is always stretched over the whole picture and only the clip limits which pixels
    // change, so a repaint of an area gives the same pixels as a full paint.
    canvas.drawImage(QRectF(QPointF(0, 0), picture.deviceIndependentSize()), inputs.mainImage);
}

IoResult Draw_ToImage(const DrawInputs& inputs, int mode, DrawTarget& image, double scale,
                      const Progress& progress) {
    const TprojectCFG& cfg = inputs.project.cfg;
    const double d = image.screenScale();
    // The logical size and the bitmap size differ by the display scale. A full width of 300 at
    // scale 2 on a 1.5 display gives 600 logical and 900 bitmap pixels.
    image.setSize(
        QSizeF(wholePixels(cfg.FullWidthF * scale), wholePixels(cfg.FullHeightF * scale)));
    image.bitmap() = newBitmap(wholePixels(cfg.FullWidthF * scale * d),
                               wholePixels(cfg.FullHeightF * scale * d), d, 0xFFFFFFFF);
    IoResult result = drawProject(inputs, mode, image.bitmap(), scale, progress);
    image.bitmapChanged();
    return result;
}

FitDrawing Draw_ToBitmapFit(const DrawInputs& inputs, int mode, QImage& bitmap,
                            const Progress& progress) {
    const TprojectCFG& cfg = inputs.project.cfg;
    const QSizeF room = bitmap.deviceIndependentSize();
    // A mosaic without a size, including NaN, or an empty target returns scale 0 and draws
    // nothing. This also keeps the divisions below defined.
    if (!(cfg.WidthPx > 0 && cfg.HeightPx > 0) || room.isEmpty()) return {};
    // For room 800 x 600 and a mosaic of 400 x 100, the scale is min(2, 6) = 2, so the bitmap
    // becomes 800 x 200 logical pixels.
    const double scale = std::min(room.width() / cfg.WidthPx, room.height() / cfg.HeightPx);
    const double d = bitmap.devicePixelRatio();
    bitmap = newBitmap(wholePixels(cfg.WidthPx * scale * d), wholePixels(cfg.HeightPx * scale * d),
                       d, FitBackground);
    return {static_cast<float>(scale), drawProject(inputs, mode, bitmap, scale, progress)};
}

FitDrawing Draw_ToImageFit(const DrawInputs& inputs, int mode, DrawTarget& image,
                           const Progress& progress) {
    const double d = image.screenScale();
    // The image's current logical size becomes the room: Draw_ToBitmapFit reads it back as the
    // bitmap's deviceIndependentSize.
    image.bitmap() = newBitmap(wholePixels(image.size().width() * d),
                               wholePixels(image.size().height() * d), d, FitBackground);
    FitDrawing drawing = Draw_ToBitmapFit(inputs, mode, image.bitmap(), progress);
    image.bitmapChanged();
    return drawing;
}
