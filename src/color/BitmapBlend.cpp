// Drawing one picture over another with an opacity.
#include "color/BitmapOps.h"

#include "color/BitmapCanvas.h"

// A null image on either side leaves dst unchanged, and so does a painter that fails to open on
// dst.
void DrawBitmapBlended(const QImage& src, QImage& dst, const TRectF& srcRect, const TRectF& dstRect,
                       float opacity) {
    if (src.isNull() || dst.isNull()) return;
    bitmapcanvas::SmoothPainter canvas(dst);
    if (!canvas.isActive()) return;
    canvas.setOpacity(opacity);
    // srcRect's part of src is scaled smoothly into dstRect; the TRectF edges become a QRectF
    // origin and size.
    canvas.drawImage(QRectF(dstRect.Left, dstRect.Top, dstRect.width(), dstRect.height()), src,
                     QRectF(srcRect.Left, srcRect.Top, srcRect.width(), srcRect.height()));
}
