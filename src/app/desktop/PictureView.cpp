/*
 * Shows one picture either fitted into the control (Fit) or at its logical size times a zoom
 * (Natural), and reports presses and drags in picture coordinates. Every change to the picture or
 * the zoom goes through resizeToPicture. Painting and pointer mapping both take the picture's
 * place from shownRect.
 */
#include "app/desktop/PictureView.h"

#include "app/desktop/ZoomWheel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

PictureView::PictureView(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {}

void PictureView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    resizeToPicture();
}

void PictureView::setZoom(double zoom) {
    zoom_ = zoom;
    resizeToPicture();
}

// Only a Natural view sizes itself, so a scroll area around it sees the zoomed size; a Fit view
// keeps the size its layout gives it.
void PictureView::resizeToPicture() {
    if (sizing_ == Sizing::Natural) resize(sizeHint());
    updateGeometry();
    update();
}

QSizeF PictureView::logicalSize() const {
    return picture_.isNull() ? QSizeF() : QSizeF(picture_.size()) / picture_.devicePixelRatio();
}

QSize PictureView::sizeHint() const {
    return sizing_ == Sizing::Natural ? (logicalSize() * zoom_).toSize() : QWidget::sizeHint();
}

// Fit example: a logical size of 100 x 50 in a 400 x 100 control gives scale min(4, 2) = 2, so the
// picture is 200 x 100 at the top-left.
QRectF PictureView::shownRect() const {
    const QSizeF size = logicalSize();
    if (size.isEmpty() || sizing_ == Sizing::Natural) return QRectF(QPointF(0, 0), size * zoom_);
    const double scale = std::min(width() / size.width(), height() / size.height());
    return QRectF(0, 0, size.width() * scale, size.height() * scale);
}

QPointF PictureView::toPicture(QPointF widgetPoint) const {
    const QRectF shown = shownRect();
    if (shown.isEmpty()) return widgetPoint;
    // With that 200-wide shown rect of a 100-wide picture, scale is 0.5, so control point (50, 40)
    // maps to picture point (25, 20).
    const double scale = logicalSize().width() / shown.width();
    return (widgetPoint - shown.topLeft()) * scale;
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    // Only the exposed part is scaled, so a large zoom repaints quickly.
    const QRectF shown = shownRect();
    const QRectF target = QRectF(event->rect()).intersected(shown);
    if (target.isEmpty()) return;
    // A 200-pixel-wide picture shown 300 wide gives toPixels below 1, which switches smoothing off
    // below.
    const double toPixels = picture_.width() / shown.width();
    const QRectF source((target.topLeft() - shown.topLeft()) * toPixels, target.size() * toPixels);
    QPainter painter(this);
    // A picture zoomed in keeps sharp cell edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sizing_ == Sizing::Fit || toPixels >= 1);
    painter.drawImage(target, picture_, source);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    emit pressed(toPicture(event->position()));
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) emit dragged(toPicture(event->position()));
}

void PictureView::wheelEvent(QWheelEvent* event) {
    if (const auto notches = ZoomWheelNotches(event)) emit zoomWheel(*notches);
}
