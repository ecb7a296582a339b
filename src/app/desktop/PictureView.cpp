#include "app/desktop/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

PictureView::PictureView(Sizing sizing, QWidget* parent) : QWidget(parent), sizing_(sizing) {}

void PictureView::setPicture(QImage picture) {
    picture_ = std::move(picture);
    if (sizing_ == Sizing::Natural) resize(logicalSize().toSize());
    updateGeometry();
    update();
}

QSizeF PictureView::logicalSize() const {
    return picture_.isNull() ? QSizeF() : QSizeF(picture_.size()) / picture_.devicePixelRatio();
}

QSize PictureView::sizeHint() const {
    return sizing_ == Sizing::Natural ? logicalSize().toSize() : QWidget::sizeHint();
}

QRectF PictureView::shownRect() const {
    const QSizeF size = logicalSize();
    if (size.isEmpty() || sizing_ == Sizing::Natural) return QRectF(QPointF(0, 0), size);
    const double scale = std::min(width() / size.width(), height() / size.height());
    return QRectF(0, 0, size.width() * scale, size.height() * scale);
}

QPointF PictureView::toPicture(QPointF widgetPoint) const {
    const QRectF shown = shownRect();
    if (shown.isEmpty()) return widgetPoint;
    const double scale = logicalSize().width() / shown.width();
    return (widgetPoint - shown.topLeft()) * scale;
}

void PictureView::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shownRect(), picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    emit pressed(toPicture(event->position()));
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) emit dragged(toPicture(event->position()));
}
