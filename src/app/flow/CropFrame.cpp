/*
 * Hit-tests, moves and resizes the crop frame that a SourcePicture holds, in coordinates running
 * from (0, 0) to the picture's size in the view. CropDrag records what press caught, and move
 * applies it. A corner drag clamps the pointer to the picture, sets that corner's two edges and
 * refits the frame around the opposite corner with FitCropCorner. A frame move goes through
 * MoveCrop one axis at a time.
 */
#include "app/flow/CropFrame.h"

#include "app/flow/SourcePicture.h"

#include <algorithm>
#include <cmath>

std::array<TPointF, 4> CropCorners(const TRectF& crop) {
    return {TPointF{crop.Left, crop.Top}, TPointF{crop.Right, crop.Top},
            TPointF{crop.Right, crop.Bottom}, TPointF{crop.Left, crop.Bottom}};
}

int CropCornerAt(const TRectF& crop, TPointF p) {
    int found = -1;
    const auto corners = CropCorners(crop);
    // The loop does not stop at a hit, so on a small frame where two handles reach p the higher
    // index wins.
    for (int k = 0; k < 4; ++k)
        if (std::hypot(double(corners[k].X) - p.X, double(corners[k].Y) - p.Y) < CropHandleReach)
            found = k;
    return found;
}

CropOverlay CropOverlayOf(const TRectF& crop, bool ringLayout) {
    CropOverlay overlay{crop, ringLayout, {}};
    const auto corners = CropCorners(crop);
    for (int k = 0; k < 4; ++k)
        overlay.handles[k] = {corners[k].X - 13, corners[k].Y - 13, corners[k].X + 12,
                              corners[k].Y + 12};
    return overlay;
}

namespace {

bool insidePicture(const TRectF& frame, const TRectF& picture) {
    return picture.contains({frame.Left, frame.Top}) &&
           picture.contains({frame.Right, frame.Bottom});
}

TRectF pictureArea(const SourcePicture& picture) {
    const QSizeF size = picture.sizeInView();
    return {0, 0, float(size.width()), float(size.height())};
}

} // namespace

bool MoveCrop(SourcePicture& picture, float dx, float dy) {
    const TRectF area = pictureArea(picture);
    TRectF frame = picture.cropRect();
    bool moved = false;
    const TRectF across{frame.Left + dx, frame.Top, frame.Right + dx, frame.Bottom};
    // The horizontal step is tried first and the vertical step starts from wherever that left the
    // frame; a step of (5, 5) at the right edge still moves the frame down by 5.
    if (dx != 0 && insidePicture(across, area)) {
        frame = across;
        moved = true;
    }
    const TRectF down{frame.Left, frame.Top + dy, frame.Right, frame.Bottom + dy};
    if (dy != 0 && insidePicture(down, area)) {
        frame = down;
        moved = true;
    }
    // Written back even when neither step was taken.
    picture.setCropRect(frame);
    return moved;
}

void CropDrag::press(const SourcePicture& picture, TPointF p) {
    kind_ = Kind::None;
    const TRectF crop = picture.cropRect();
    if (const int k = CropCornerAt(crop, p); k >= 0) {
        kind_ = Kind::Corner;
        corner_ = k;
    } else if (crop.width() > CropHandleReach && crop.height() > CropHandleReach &&
               crop.contains(p)) {
        kind_ = Kind::Move;
        last_ = p;
    }
}

void CropDrag::move(SourcePicture& picture, TPointF p, double widthPx, double heightPx) {
    if (kind_ == Kind::Move) {
        // The frame follows the pointer; the last position advances even when a step is refused.
        MoveCrop(picture, p.X - last_.X, 0);
        last_.X = p.X;
        MoveCrop(picture, 0, p.Y - last_.Y);
        last_.Y = p.Y;
        return;
    }
    if (kind_ != Kind::Corner) return;
    const TRectF area = pictureArea(picture);
    TRectF frame = picture.cropRect();
    // Corners 1 and 2 own the right edge, 2 and 3 the bottom; the pointer is clamped to 0 on the
    // left and top and to the picture's far edges otherwise, so dragging corner 2 to (900, 700) on
    // an 800 x 600 area gives (800, 600).
    const float x = corner_ == 1 || corner_ == 2 ? std::min(area.Right, p.X) : std::max(0.0f, p.X);
    const float y = corner_ >= 2 ? std::min(area.Bottom, p.Y) : std::max(0.0f, p.Y);
    (corner_ == 1 || corner_ == 2 ? frame.Right : frame.Left) = x;
    (corner_ >= 2 ? frame.Bottom : frame.Top) = y;
    // (corner_ + 2) % 4 is the opposite corner (0 and 2, 1 and 3), the one that stays fixed while
    // the frame is fitted to widthPx : heightPx.
    picture.setCropRect(FitCropCorner(frame, (corner_ + 2) % 4, widthPx, heightPx));
}
