/*
 * Shows one QImage scaled to fit, centred, with its aspect ratio kept; setPicture stores it and
 * asks for a repaint, and paintEvent works out the fit again on each paint.
 */
#include "app/desktop/FitPicture.h"

#include <QPainter>

FitPicture::FitPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FitPicture::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void FitPicture::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    // For example, a 400x200 picture in a 300x300 control is drawn at 300x150.
    QSizeF fitted = picture_.deviceIndependentSize().scaled(size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(0, 0), fitted);
    target.moveCenter(QRectF(rect()).center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}
