#pragma once
// A picture control: shows a picture either fitted into the control (aspect kept, top-left) or at
// its own logical size times a zoom (inside a scroll area), and tells where the pointer presses
// and drags in the picture's logical coordinates, so the zoom does not change what is hit.

#include <QImage>
#include <QWidget>

class PictureView : public QWidget {
    Q_OBJECT
public:
    enum class Sizing { Fit, Natural };

    explicit PictureView(Sizing sizing, QWidget* parent = nullptr);

    const QImage& picture() const { return picture_; }
    void setPicture(QImage picture);

    // The zoom of a Natural view: 1 shows the picture at its logical size.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    QSize sizeHint() const override;

signals:
    void pressed(QPointF at);
    // The pointer moved with a button held down.
    void dragged(QPointF at);
    // The wheel turned by notches (up is positive) with Ctrl held down.
    void zoomWheel(double notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSizeF logicalSize() const;
    // Where the picture is drawn in the control, in logical pixels.
    QRectF shownRect() const;
    QPointF toPicture(QPointF widgetPoint) const;
    void resizeToPicture();

    Sizing sizing_;
    QImage picture_;
    double zoom_ = 1;
};
