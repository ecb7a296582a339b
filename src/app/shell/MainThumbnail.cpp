/*
 * Scales the main view's picture onto a white thumbnail sized from the view's logical size.
 */
#include "app/shell/MainThumbnail.h"

#include <QPainter>

namespace {
constexpr double ThumbnailFit = 1024;
}

QImage MakeMainThumbnail(const QImage& view) {
    const QSizeF logical = view.deviceIndependentSize();
    if (view.isNull() || logical.isEmpty()) return {};
    // Example: a 2000 x 1000 logical view fits as 1024 x 512, giving a 2048 x 1024 thumbnail; a
    // 300 x 150 view is scaled up the same way.
    const QSizeF fit = logical.scaled(ThumbnailFit, ThumbnailFit, Qt::KeepAspectRatio);
    QImage thumbnail(static_cast<int>(2 * fit.width()), static_cast<int>(2 * fit.height()),
                     QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::white);
    QPainter canvas(&thumbnail);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(QRectF(QPointF(0, 0), thumbnail.size()), view, QRectF(view.rect()));
    return thumbnail;
}
