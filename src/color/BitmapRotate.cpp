// Turning a picture about its centre.
#include "color/BitmapOps.h"

#include "color/BitmapCanvas.h"

#include <QTransform>

#include <cmath>

using namespace bitmapcanvas;

namespace {

constexpr QRgb OpaqueBlack = 0xFF000000;

// Whole pixels of a turned side; the tolerance keeps rounding noise (a 90 degree turn giving
// 399.9999999 for 400) from costing a row.
int WholePixels(double side) {
    return static_cast<int>(side + 1e-6);
}

} // namespace

void RotateBitmap(QImage& bmp, float angle) {
    if (angle == 0 || !std::isfinite(angle) || bmp.isNull()) return;
    const double w = bmp.width();
    const double h = bmp.height();

    // QTransform turns clockwise on screen (y down) for a positive angle, and takes multiples of
    // 90 degrees exactly.
    QTransform turn;
    turn.rotate(angle);
    const QRectF box = turn.mapRect(QRectF(-w / 2, -h / 2, w, h));

    // Points move to the centre of the source, turn, then move to the centre of the box.
    QTransform placement;
    placement.translate(box.width() / 2, box.height() / 2);
    placement.rotate(angle);
    placement.translate(-w / 2, -h / 2);

    QImage turned(WholePixels(box.width()), WholePixels(box.height()), PaintFormat);
    if (turned.isNull()) return;
    turned.fill(OpaqueBlack);
    {
        SmoothPainter canvas(turned);
        canvas.setTransform(placement);
        canvas.drawImage(QRectF(0, 0, w, h), bmp);
    }
    // Whatever src's alpha, it is drawn over opaque black: the result is opaque.
    FinishCanvas(turned, true);
    bmp = std::move(turned);
}
