// Fitting a picture into a box with its aspect ratio kept.
#include "color/BitmapOps.h"

#include "color/BitmapCanvas.h"

#include <algorithm>
#include <cstring>

using namespace bitmapcanvas;

namespace {

constexpr QRgb OpaqueWhite = 0xFFFFFFFF;

// The size of src scaled to fit inside w x h with its aspect kept, each side truncated.
QSize FittedSize(const QImage& src, int w, int h) {
    const double scale =
        std::min(static_cast<double>(w) / src.width(), static_cast<double>(h) / src.height());
    return {static_cast<int>(scale * src.width()), static_cast<int>(scale * src.height())};
}

// The rectangle of a fitted size centred in w x h, offsets rounded down to whole pixels.
QRect CentredIn(QSize fitted, int w, int h) {
    return {(w - fitted.width()) / 2, (h - fitted.height()) / 2, fitted.width(), fitted.height()};
}

bool HasArea(const QImage& image) {
    return image.width() > 0 && image.height() > 0;
}

} // namespace

void FitBitmap(const QImage& src, QImage& dst, int w, int h) {
    if (!HasArea(src)) return;
    const QImage source = src; // dst may be src
    const QSize fitted = FittedSize(source, w, h);
    ResetCanvas(dst, fitted.width(), fitted.height());
    if (dst.isNull()) return;
    dst.fill(OpaqueWhite);
    {
        SmoothPainter canvas(dst);
        canvas.drawImage(QRectF(dst.rect()), source);
    }
    FinishCanvas(dst, true);
}

// The fitted picture is opaque, so drawing it over the background is copying its rows.
void FitBitmapCentered(const QImage& src, QImage& dst, int w, int h, TAlphaColor background) {
    QImage fitted;
    FitBitmap(src, fitted, w, h);
    ResetCanvas(dst, w, h, QImage::Format_ARGB32);
    if (dst.isNull()) return;
    dst.fill(background);
    const QRect box = CentredIn(fitted.size(), w, h);
    for (int y = box.top(); y <= box.bottom(); ++y)
        std::memcpy(dst.scanLine(y) + box.left() * sizeof(QRgb),
                    fitted.constScanLine(y - box.top()), box.width() * sizeof(QRgb));
    if (qAlpha(background) == 255) dst.reinterpretAsFormat(QImage::Format_RGB32);
}

void DrawBitmapFitted(const QImage& src, QPainter& canvas, int w, int h) {
    if (!HasArea(src) || !canvas.isActive()) return;
    const QRect box = CentredIn(FittedSize(src, w, h), w, h);
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(QRectF(box), src);
    canvas.restore();
}
