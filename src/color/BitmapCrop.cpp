// Cutting a picture to an aspect ratio.
#include "color/BitmapOps.h"

#include "color/BitmapCanvas.h"

#include <cstdint>

using namespace bitmapcanvas;

TRectF CropToFillRect(int srcW, int srcH, int w, int h) {
    const auto fullW = static_cast<float>(srcW);
    const auto fullH = static_cast<float>(srcH);
    if (w <= 0 || h <= 0) return {0, 0, fullW, fullH};
    // w * srcH against h * srcW compares the aspect ratios without division; 64 bits so that no
    // picture size can overflow.
    const std::int64_t a = std::int64_t{w} * srcH;
    const std::int64_t b = std::int64_t{h} * srcW;
    if (a >= b) {
        const auto c = static_cast<float>(a - b) / static_cast<float>(2 * std::int64_t{w});
        return {0, c, fullW, fullH - c};
    }
    const auto c = static_cast<float>(b - a) / static_cast<float>(2 * std::int64_t{h});
    return {c, 0, fullW - c, fullH};
}

void CropToFill(const QImage& src, QImage& dst, int w, int h) {
    const QImage source = src; // dst may be src
    ResetCanvas(dst, w, h);
    if (dst.isNull()) return;
    dst.fill(Qt::transparent);
    if (!source.isNull()) {
        const TRectF cut = CropToFillRect(source.width(), source.height(), w, h);
        SmoothPainter canvas(dst);
        canvas.drawImage(QRectF(dst.rect()), source,
                         QRectF(cut.Left, cut.Top, cut.width(), cut.height()));
    }
    FinishCanvas(dst, !source.isNull() && !source.hasAlphaChannel());
}
