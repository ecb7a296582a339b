#pragma once
// The main window's view image (Image1): the drawing of the project at its own size, shown at
// the display zoom of the scale track bar inside the scroll box. Presses are reported in the
// drawing's own logical coordinates, so the zoom does not change which cell is hit.

#include <QImage>
#include <QWidget>

class MainView : public QWidget {
    Q_OBJECT
public:
    explicit MainView(QWidget* parent = nullptr);

    // The drawing, with the display's scale factor as its device pixel ratio.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // A rectangle of the drawing (logical units, before the zoom) drawn outlined over it, as the
    // tile picker's cell; empty for none.
    void setOutline(const QRectF& outline);
    const QRectF& outline() const { return outline_; }
    // The outline on the zoomed view, in the view's own pixels.
    QRectF shownOutline() const;

signals:
    // A press at this point of the drawing (logical units, before the zoom).
    void pressed(QPointF point);
    // The pointer moved to point with the left button held.
    void dragged(QPointF point);
    // The left button was released.
    void released();
    // Ctrl and the mouse wheel: notches forward (positive) or back.
    void zoomWheel(double notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void resizeToPicture();

    QImage picture_;
    double zoom_ = 1;
    QRectF outline_;
};
