#pragma once
// The crop view (Img_maincrop): the source picture fitted into the view, anchored top-left, with
// the crop frame over it: a translucent yellow rectangle (rect_microp), the inscribed ellipse for a
// ring layout (Circle_microp), four round corner handles (Circle0 to Circle3) and, in the
// bottom-right corner, the small picture of the working picture (Image_maincropPV). The overlays
// take no pointer input: presses, drags and arrow keys go to the wizard in logical coordinates.

#include "app/flow/CropFrame.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;

class CropView : public QWidget {
    Q_OBJECT
public:
    explicit CropView(QWidget* parent = nullptr);

    // MainImageZoom, in physical pixels with the display's scale factor.
    void setZoomImage(QImage zoom);
    // Places the overlays (NPA_ShowCrop); nothing is shown while there is no picture.
    void showCrop(const CropOverlay& overlay);
    // The small picture of MainImage.
    void setMainImagePreview(const QImage& mainImage);

signals:
    void pressed(TPointF at);
    void moved(TPointF at);
    void released();
    void left();
    // An arrow key: one unit in the key's direction.
    void arrowKey(float dx, float dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage zoom_;
    std::optional<CropOverlay> overlay_;
    QLabel* mainImagePreview_;
};
