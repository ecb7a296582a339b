/*
 * Paints the fitted photograph, the dashed crop frame and its handles, and hands the mouse to the
 * TileCropFrame, which keeps all the geometry. setPhoto must come first: it resets the frame for
 * the photo, the view's size, the screen scale and the tile size. Presses and releases count only
 * for the left button; every move goes to the frame. A drag ends on release or when the mouse
 * leaves, and each ending emits frameReleased once.
 */
#include "tilelib/ui/CropFrameView.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double HandleRadius = 6;

} // namespace

CropFrameView::CropFrameView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image_view"));
    setFixedSize(Side, Side);
    // Without tracking, moves would arrive only while a button is held, and the frame would never
    // hear hover moves.
    setMouseTracking(true);
}

void CropFrameView::setPhoto(const QImage& photo, QSize tileSize) {
    const double scale = devicePixelRatioF();
    frame_.reset(photo.size(), QSizeF(size()), scale, tileSize);
    // A null photo leaves fitted_ null, so paintEvent draws only the window background and no
    // frame.
    fitted_ = photo.isNull() ? QImage()
                             : photo.scaled(frame_.fittedPixels(), Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
    // The image carries the screen scale, so it is drawn one image pixel per device pixel at the
    // top left.
    fitted_.setDevicePixelRatio(scale);
    update();
}

void CropFrameView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (fitted_.isNull()) return;
    painter.drawImage(QPointF(0, 0), fitted_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::yellow, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame_.frame());
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::yellow);
    for (const QPointF& handle : frame_.handles())
        painter.drawEllipse(handle, HandleRadius, HandleRadius);
}

void CropFrameView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) frame_.mouseDown(event->position());
}

void CropFrameView::mouseMoveEvent(QMouseEvent* event) {
    // The view repaints only when the frame reports that the move changed something.
    if (frame_.mouseMove(event->position())) update();
}

void CropFrameView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) endDrag();
}

void CropFrameView::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    endDrag();
}

void CropFrameView::endDrag() {
    // A leave with no drag in progress emits nothing, so frameReleased means a drag really ended.
    if (!frame_.dragging()) return;
    frame_.endDrag();
    update();
    emit frameReleased();
}
