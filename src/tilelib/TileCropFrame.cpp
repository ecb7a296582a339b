/*
 * Keeps a crop frame in view units over a photograph fitted to the view. reset fits the photograph
 * and centres a tile-shaped frame, the mouse calls drag a corner or move the frame, and photoRect
 * maps the frame back to photograph pixels. reset must run first, because the sizes it stores
 * drive every later step.
 */
#include "tilelib/TileCropFrame.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double FrameShare = 0.9; // of the fitted photograph

// size scaled to fit inside bounds, aspect kept.
QSizeF FitInside(QSizeF size, QSizeF bounds) {
    return size.scaled(bounds, Qt::KeepAspectRatio);
}

} // namespace

void TileCropFrame::reset(QSize photoSize, QSizeF viewSize, double screenScale, QSize tileSize) {
    photoSize_ = photoSize;
    // An empty tile size becomes 1 x 1, so the aspect divisions in dragCorner never divide by
    // zero.
    tileSize_ = tileSize.isEmpty() ? QSize(1, 1) : tileSize;
    screenScale_ = screenScale > 0 ? screenScale : 1;
    drag_ = Drag::None;
    // The photograph is fitted to the view's size in device pixels, as the view draws it unscaled.
    const QSizeF fitted =
        photoSize.isEmpty() ? QSizeF() : FitInside(QSizeF(photoSize), viewSize * screenScale_);
    // Sizes are rounded to whole device pixels. A 4000 x 3000 photograph in an 800 x 500 view at
    // scale 1.5 fits inside 1200 x 750 as 1000 x 750.
    fittedPixels_ = QSize(int(std::lround(fitted.width())), int(std::lround(fitted.height())));
    const QSizeF photo = fittedSize();
    const QSizeF frame = FitInside(QSizeF(tileSize_), photo * FrameShare);
    frame_ = QRectF(
        QPointF((photo.width() - frame.width()) / 2, (photo.height() - frame.height()) / 2), frame);
}

QSizeF TileCropFrame::fittedSize() const {
    return QSizeF(fittedPixels_) / screenScale_;
}

std::array<QPointF, 4> TileCropFrame::handles() const {
    return {frame_.topLeft(), frame_.topRight(), frame_.bottomRight(), frame_.bottomLeft()};
}

void TileCropFrame::mouseDown(QPointF at) {
    drag_ = Drag::None;
    const std::array<QPointF, 4> corners = handles();
    for (int i = 0; i < 4; ++i)
        if (QLineF(corners[i], at).length() < HandleReach) {
            drag_ = Drag::Corner;
            corner_ = i;
        }
    if (drag_ == Drag::None && frame_.width() > HandleReach && frame_.height() > HandleReach &&
        frame_.contains(at)) {
        drag_ = Drag::Move;
        last_ = at;
    }
}

bool TileCropFrame::mouseMove(QPointF at) {
    if (drag_ == Drag::Corner) dragCorner(at);
    if (drag_ == Drag::Move) moveBy(at);
    return dragging();
}

void TileCropFrame::dragCorner(QPointF at) {
    const QSizeF photo = fittedSize();
    const double x = std::clamp(at.x(), 0.0, photo.width());
    const double y = std::clamp(at.y(), 0.0, photo.height());
    // The corner diagonally opposite the dragged one, (corner_ + 2) % 4 in handle order, stays
    // fixed.
    const QPointF fixed = handles()[(corner_ + 2) % 4];
    // The dragged corner stays on its side of the fixed one, so the frame never turns over.
    const bool left = corner_ == 0 || corner_ == 3;
    const bool top = corner_ == 0 || corner_ == 1;
    double width = std::max(1.0, left ? fixed.x() - x : x - fixed.x());
    double height = std::max(1.0, top ? fixed.y() - y : y - fixed.y());
    // Back to the tile's aspect: the longer side gives way.
    if (width * tileSize_.height() > height * tileSize_.width())
        width = std::trunc(height * tileSize_.width() / tileSize_.height());
    else
        height = std::trunc(width * tileSize_.height() / tileSize_.width());
    frame_ = QRectF(left ? fixed.x() - width : fixed.x(), top ? fixed.y() - height : fixed.y(),
                    width, height);
}

void TileCropFrame::moveBy(QPointF at) {
    const QRectF photo(QPointF(0, 0), fittedSize());
    const QPointF delta = at - last_;
    // Each axis is tried on its own, so at an edge the frame still slides along it instead of
    // stopping.
    if (photo.contains(frame_.translated(delta.x(), 0))) frame_.translate(delta.x(), 0);
    if (photo.contains(frame_.translated(0, delta.y()))) frame_.translate(0, delta.y());
    last_ = at;
}

QRectF TileCropFrame::photoRect() const {
    if (fittedPixels_.isEmpty()) return {};
    // One factor serves both axes because the fit keeps the photograph's aspect. A width of 4000
    // pixels fitted to 1000 device pixels at scale 1.5 gives 6 photograph pixels per view unit.
    const double toPhoto = double(photoSize_.width()) / fittedPixels_.width() * screenScale_;
    return QRectF(frame_.topLeft() * toPhoto, frame_.size() * toPhoto);
}

QImage CropPreview(const QImage& photo, const QRectF& crop, QSize tileSize) {
    QImage preview(tileSize, QImage::Format_RGB32);
    // The preview is opaque RGB32, so the white fill shows through wherever the photograph is
    // transparent.
    preview.fill(Qt::white);
    QPainter painter(&preview);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(tileSize)), photo, crop);
    return preview;
}
