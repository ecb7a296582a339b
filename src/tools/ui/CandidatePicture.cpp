/*
 * Shows the picker's visible part of the strip on white at a fixed StripViewWidth by
 * StripViewHeight, and reports left clicks by their x position in widget pixels.
 */
#include "tools/ui/CandidatePicture.h"

#include "tools/CandidateStrip.h"

#include <QMouseEvent>
#include <QPainter>

CandidatePicture::CandidatePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image_candidates"));
    setFixedSize(StripViewWidth, StripViewHeight);
    // Keyboard focus stays with the picker window, which handles the arrow and digit keys.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void CandidatePicture::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void CandidatePicture::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    canvas.fillRect(rect(), Qt::white);
    canvas.drawImage(QPoint(0, 0), picture_);
}

void CandidatePicture::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(event->position().x());
}
