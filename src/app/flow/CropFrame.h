#pragma once
// Editing the crop frame on the crop view: its corner handles, dragging a corner (the frame keeps
// the mosaic's aspect) and moving the whole frame. Positions are in the crop view's logical units.

#include "base/Geometry.h"

#include <array>

class SourcePicture;

// Corners of a frame: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
std::array<TPointF, 4> CropCorners(const TRectF& crop);

// A handle catches the pointer closer than this to its corner.
constexpr float CropHandleReach = 20;

// The corner whose handle is under p (a later corner wins where two reach), or -1.
int CropCornerAt(const TRectF& crop, TPointF p);

// Moves the frame by (dx, dy), each direction on its own: a step that would put the frame's
// top-left or bottom-right corner outside the picture (its right and bottom edges count as
// outside) is refused, so the frame slides along an edge. Whether the frame moved.
bool MoveCrop(SourcePicture& picture, float dx, float dy);

// What the crop view draws over the picture for a frame: the frame itself, the ellipse inscribed
// in it (shown for a ring layout) and a 25 x 25 round handle on each corner.
struct CropOverlay {
    TRectF frame;
    bool ellipse;
    std::array<TRectF, 4> handles;
};
CropOverlay CropOverlayOf(const TRectF& crop, bool ringLayout);

// One pointer gesture on the crop view: press, moves, release.
class CropDrag {
public:
    // Catches a corner handle under p, or else the frame itself when it is wider and higher than
    // the handle reach and contains p.
    void press(const SourcePicture& picture, TPointF p);
    // Drags the caught corner to p (held inside the picture; the opposite corner stays and the
    // frame is fitted to widthPx : heightPx) or moves the frame with the pointer.
    void move(SourcePicture& picture, TPointF p, double widthPx, double heightPx);
    // Release or leave: the gesture ends.
    void end() { kind_ = Kind::None; }

    bool draggingCorner() const { return kind_ == Kind::Corner; }
    bool movingFrame() const { return kind_ == Kind::Move; }

private:
    enum class Kind { None, Corner, Move };
    Kind kind_ = Kind::None;
    int corner_ = 0;
    TPointF last_{0, 0};
};
