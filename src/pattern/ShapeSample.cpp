/*
 * Paints a to-scale sample of a cell into an image. SampleRect fits the cell's aspect into the
 * picture, a translucent rounded rectangle marks the cell, DrawShapeInRect draws the shape inside
 * it, and a frame is drawn around the whole picture last.
 */
#include "pattern/ShapeSample.h"

#include "pattern/ShapeDraw.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr QRgb TransparentWhite = 0x00FFFFFF;
constexpr QRgb SampleFill = 0xFF66CCFF;
constexpr QRgb ShapeFill = 0xFFFFCC66;
constexpr double CornerRadius = 2;
constexpr double SampleRim = 2;
constexpr double FrameWidth = 1;

// The cell scaled to fit the picture with its aspect kept, centred.
QRectF SampleRect(const QImage& bmp, float w, float h) {
    // The smaller ratio makes the cell fit both ways: a 100 x 60 picture and a 4 x 2 cell give
    // scale 25, a 100 x 50 rectangle placed at (0, 5).
    const float scale = std::min(bmp.width() / w, bmp.height() / h);
    // Truncating gives whole-pixel sizes; only the centred position can fall on half a pixel.
    const auto sampleW = static_cast<float>(static_cast<int>(scale * w));
    const auto sampleH = static_cast<float>(static_cast<int>(scale * h));
    return {(bmp.width() - sampleW) / 2, (bmp.height() - sampleH) / 2, sampleW, sampleH};
}

} // namespace

void DrawCellShapeSample(QImage& bmp, float w, float h, std::int32_t shape) {
    if (bmp.isNull()) return;
    // A picture of another format is replaced by a new one of the same size, and its old content
    // is not kept.
    if (bmp.format() != QImage::Format_ARGB32) bmp = QImage(bmp.size(), QImage::Format_ARGB32);
    bmp.fill(TransparentWhite);

    QPainter canvas(&bmp);
    if (!canvas.isActive()) return;
    canvas.setRenderHint(QPainter::Antialiasing);

    if (w > 0 && h > 0) {
        const QRectF sample = SampleRect(bmp, w, h);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(SampleFill));
        // The cell is filled at half opacity first, then its rim is stroked opaque over the fill.
        canvas.setOpacity(0.5);
        canvas.drawRoundedRect(sample, CornerRadius, CornerRadius);
        canvas.setPen(QPen(Qt::black, SampleRim));
        canvas.setBrush(Qt::NoBrush);
        canvas.setOpacity(1.0);
        canvas.drawRoundedRect(sample, CornerRadius, CornerRadius);

        // An image has a device pixel ratio of 1, so the shape's outline is one pixel wide.
        const TRectF cell{static_cast<float>(sample.left()), static_cast<float>(sample.top()),
                          static_cast<float>(sample.right()), static_cast<float>(sample.bottom())};
        DrawShapeInRect(canvas, cell, shape, true, 0.9f, ShapeFill, 1.0);
    }

    canvas.setPen(QPen(Qt::black, FrameWidth));
    canvas.setBrush(Qt::NoBrush);
    canvas.setOpacity(1.0);
    canvas.drawRoundedRect(QRectF(bmp.rect()), CornerRadius, CornerRadius);
}
