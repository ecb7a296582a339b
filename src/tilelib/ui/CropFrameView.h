#pragma once
// The image viewer's 400 x 400 view: the fitted photograph at its top left, unscaled in device
// pixels, with the crop frame and its four round handles, which the mouse drags.

#include "tilelib/TileCropFrame.h"

#include <QImage>
#include <QWidget>

class CropFrameView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Side = 400;

    explicit CropFrameView(QWidget* parent = nullptr);

    // Fits photo into the view at the screen's scale and puts the frame of tileSize's aspect on it.
    void setPhoto(const QImage& photo, QSize tileSize);
    const TileCropFrame& frame() const { return frame_; }

signals:
    // A drag ended: the frame is where it will stay.
    void frameReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void endDrag();

    TileCropFrame frame_;
    QImage fitted_;
};
