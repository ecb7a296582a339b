/*
 * Draws the zoom image at the top-left of a fixed-size view, then, if an overlay is set, the
 * frame, its ellipse and the handles in translucent layers. The small preview label sits in the
 * bottom-right corner. Mouse presses, moves, releases, leaving and arrow keys are passed on as
 * signals, with points as floats.
 */
#include "app/desktop/CropView.h"

#include "app/flow/SourcePicture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Full-alpha colours; the translucency comes from the painter's opacity in paintEvent.
constexpr QRgb FrameColour = 0xFFFEF576;
constexpr QRgb HandleColour = 0xFF66CCFF;
constexpr QSize MainImagePreviewSize{121, 113};

// Edges become corners: Left 10, Top 20, Right 110, Bottom 70 give a 100×50 rectangle at (10, 20).
QRectF toQRect(const TRectF& r) {
    return QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom));
}

TPointF toPoint(QPointF p) {
    return {float(p.x()), float(p.y())};
}

} // namespace

CropView::CropView(QWidget* parent) : QWidget(parent), mainImagePreview_(new QLabel(this)) {
    setObjectName(QStringLiteral("Img_maincrop"));
    setFixedSize(CropViewSize);
    setFocusPolicy(Qt::ClickFocus);
    mainImagePreview_->setObjectName(QStringLiteral("Image_maincropPV"));
    // Presses on the preview corner pass through to the view's own handlers.
    mainImagePreview_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mainImagePreview_->setFixedSize(MainImagePreviewSize);
    mainImagePreview_->setAlignment(Qt::AlignCenter);
    // Follows setFixedSize, so width() and height() are already the fixed size and the label lands
    // in the bottom-right corner.
    mainImagePreview_->move(width() - MainImagePreviewSize.width(),
                            height() - MainImagePreviewSize.height());
}

void CropView::setZoomImage(QImage zoom) {
    zoom_ = std::move(zoom);
    update();
}

void CropView::showCrop(const CropOverlay& overlay) {
    // An overlay sent before any picture is dropped, and the previous one is kept.
    if (zoom_.isNull()) return;
    overlay_ = overlay;
    update();
}

void CropView::setMainImagePreview(const QImage& mainImage) {
    // Fitted with its aspect kept: an 800×400 picture becomes 121×60.
    mainImagePreview_->setPixmap(QPixmap::fromImage(
        mainImage.scaled(MainImagePreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CropView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Filled first, so any part the image does not cover shows the window colour.
    painter.fillRect(rect(), palette().window());
    if (zoom_.isNull()) return;
    painter.drawImage(QPointF(0, 0), zoom_);
    if (!overlay_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF frame = toQRect(overlay_->frame);
    // Layers: the frame at 40% opacity, the ellipse at 33% over it, the handles at 50%.
    painter.setOpacity(0.4);
    painter.fillRect(frame, QColor::fromRgba(FrameColour));
    if (overlay_->ellipse) {
        painter.setOpacity(0.33);
        painter.setBrush(QColor::fromRgba(FrameColour));
        painter.drawEllipse(frame);
    }
    painter.setOpacity(0.5);
    painter.setBrush(QColor::fromRgba(HandleColour));
    for (const TRectF& handle : overlay_->handles) painter.drawEllipse(toQRect(handle));
}

void CropView::mousePressEvent(QMouseEvent* event) {
    // position() is the point within this widget, as a QPointF.
    emit pressed(toPoint(event->position()));
}

void CropView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(toPoint(event->position()));
}

void CropView::mouseReleaseEvent(QMouseEvent*) {
    emit released();
}

void CropView::leaveEvent(QEvent*) {
    emit left();
}

void CropView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        emit arrowKey(-1, 0);
        break;
    case Qt::Key_Right:
        emit arrowKey(1, 0);
        break;
    // Up is −1 because y grows downward.
    case Qt::Key_Up:
        emit arrowKey(0, -1);
        break;
    case Qt::Key_Down:
        emit arrowKey(0, 1);
        break;
    default:
        // Other keys go to QWidget, which passes them on.
        QWidget::keyPressEvent(event);
    }
}
