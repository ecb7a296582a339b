#pragma once
// The image viewer's crop frame, without the window: the photograph fitted into the view, a frame
// of the library's tile aspect on it with a round handle on each corner, the mouse drags that move
// and size it, and the picture the frame cuts out.
//
// Coordinates are the view's units (device pixels divided by the screen's scale factor) with the
// fitted photograph at the view's top left.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <array>

class TileCropFrame {
public:
    // A handle starts a corner drag when the mouse is pressed closer than this to its centre.
    static constexpr double HandleReach = 20;

    // Fits a photograph of photoSize pixels into a view of viewSize units on a screen of
    // screenScale device pixels per unit, and puts the frame of tileSize's aspect into 90 % of the
    // fitted photograph, centred on it. Ends any drag.
    void reset(QSize photoSize, QSizeF viewSize, double screenScale, QSize tileSize);

    QRectF frame() const { return frame_; }
    // The fitted photograph's size in device pixels (what the view shows, unscaled).
    QSize fittedPixels() const { return fittedPixels_; }
    // The fitted photograph's size in view units.
    QSizeF fittedSize() const;
    // The handles' centres: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
    std::array<QPointF, 4> handles() const;

    // A press on a handle (the last of them when several are in reach) starts a corner drag; else a
    // press inside a frame wider and taller than HandleReach starts a move drag.
    void mouseDown(QPointF at);
    // Drags the corner (the opposite one stays, the frame keeps the tile's aspect) or moves the
    // frame (each direction only as far as it stays on the photograph). True when the frame may
    // have changed.
    bool mouseMove(QPointF at);
    // Ends a drag (mouse up, or the mouse leaving the view).
    void endDrag() { drag_ = Drag::None; }
    bool dragging() const { return drag_ != Drag::None; }

    // The frame in the photograph's pixels.
    QRectF photoRect() const;

private:
    enum class Drag { None, Corner, Move };

    void dragCorner(QPointF at);
    void moveBy(QPointF at);

    QSize photoSize_;
    QSize tileSize_{1, 1};
    double screenScale_ = 1;
    QSize fittedPixels_;
    QRectF frame_;
    Drag drag_ = Drag::None;
    int corner_ = 0;
    QPointF last_;
};

// The crop preview: a tileSize picture on opaque white showing the part crop (photograph
// pixels) of photo. It is also what "Apply Crop" makes the tile's prepared picture.
QImage CropPreview(const QImage& photo, const QRectF& crop, QSize tileSize);
