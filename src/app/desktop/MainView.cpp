/*
 * Draws the picture at a zoom factor and reports mouse input in logical drawing coordinates,
 * before the zoom. setPicture and setZoom both resize the control to the picture's logical size
 * times the zoom, so an enclosing scroll area sees the zoomed extent. paintEvent scales only the
 * exposed part, then draws the outline scaled by the same zoom.
 */
#include "app/desktop/MainView.h"

#include "app/desktop/ZoomWheel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

MainView::MainView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
}

void MainView::setPicture(const QImage& picture) {
    picture_ = picture;
    resizeToPicture();
    update();
}

void MainView::setZoom(double zoom) {
    zoom_ = zoom;
    resizeToPicture();
    update();
}

void MainView::setOutline(const QRectF& outline) {
    if (outline == outline_) return;
    outline_ = outline;
    update();
}

QRectF MainView::shownOutline() const {
    return {outline_.topLeft() * zoom_, outline_.size() * zoom_};
}

void MainView::resizeToPicture() {
    const QSizeF shown = picture_.deviceIndependentSize() * zoom_;
    resize(qRound(shown.width()), qRound(shown.height()));
}

void MainView::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    // Only the exposed part is scaled, so a large drawing repaints quickly.
    const QRectF target = QRectF(event->rect()).intersected(QRectF(rect()));
    // Converts view pixels to image pixels: at zoom 0.5 and device pixel ratio 2, view x 100 reads
    // image pixel 400.
    const double toPixels = picture_.devicePixelRatio() / zoom_;
    const QRectF source(target.topLeft() * toPixels, target.size() * toPixels);
    QPainter painter(this);
    // Smoothing is used only when shrinking; at zoom 1 or more the pixels stay sharp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
    painter.drawImage(target, picture_, source);
    if (outline_.isEmpty()) return;
    // A dark line under a light one shows on any colour of tile.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Grown by 2 on each side, so the 4-pixel black line lies wholly outside the cell and the
    // 2-pixel yellow line sits in its middle.
    const QRectF shown = shownOutline().adjusted(-2, -2, 2, 2);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawRect(shown);
    painter.setPen(QPen(Qt::yellow, 2));
    painter.drawRect(shown);
}

void MainView::mousePressEvent(QMouseEvent* event) {
    // Dividing by the zoom gives drawing coordinates: a press at (300,150) at zoom 1.5 reports
    // (200,100).
    if (event->button() == Qt::LeftButton) emit pressed(event->position() / zoom_);
}

void MainView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) emit dragged(event->position() / zoom_);
}

void MainView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released();
}

void MainView::wheelEvent(QWheelEvent* event) {
    if (const auto notches = ZoomWheelNotches(event)) emit zoomWheel(*notches);
}
