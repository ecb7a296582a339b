/*
 * Tests the crop frame laid over a photograph in the image viewer's 400 x 400 view. reset fits the
 * photograph and places a frame of the tile's proportions; mouseDown then picks a corner handle or
 * the inside, mouseMove reshapes or moves the frame while a drag lasts, and endDrag ends it. The
 * frame is in view coordinates and photoRect gives the same area in photograph pixels. CropPreview
 * draws what lies under a rectangle, with white beyond the photograph.
 */
#include "tilelib/TileCropFrame.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The image viewer's 400 x 400 view on a screen of scale 1.
TileCropFrame FrameFor(QSize photo, QSize tile, double scale = 1) {
    TileCropFrame frame;
    frame.reset(photo, QSizeF(400, 400), scale, tile);
    return frame;
}

} // namespace

// 800 x 600 fits the view as 400 x 300; 90 % of its height at 4:3 is 360 x 270, centred at (20,
// 15), and doubled back into the photograph as (40, 30, 720, 540). A square tile gives 270 x 270
// centred at 65, with the handles clockwise from the top left.
TEST(TileCropFrame, StartsCentredOnNinetyPercentOfTheFittedPhotograph) {
    const TileCropFrame frame = FrameFor({800, 600}, {400, 300});
    EXPECT_EQ(frame.fittedPixels(), QSize(400, 300));
    EXPECT_EQ(frame.frame(), QRectF(20, 15, 360, 270));
    EXPECT_EQ(frame.photoRect(), QRectF(40, 30, 720, 540));

    const TileCropFrame square = FrameFor({800, 600}, {100, 100});
    EXPECT_EQ(square.frame(), QRectF(65, 15, 270, 270));
    const auto handles = square.handles();
    EXPECT_EQ(handles[0], QPointF(65, 15));
    EXPECT_EQ(handles[1], QPointF(335, 15));
    EXPECT_EQ(handles[2], QPointF(335, 285));
    EXPECT_EQ(handles[3], QPointF(65, 285));
}

// At scale 2 the photograph fills 800 x 600 device pixels but keeps 400 x 300 in view units, so
// the frame is the same as at scale 1 and each view unit is 4 photograph pixels: 20 becomes 80 and
// 360 becomes 1440.
TEST(TileCropFrame, OnAScaledScreenThePhotographFillsTheDevicePixels) {
    const TileCropFrame frame = FrameFor({1600, 1200}, {400, 300}, 2);
    EXPECT_EQ(frame.fittedPixels(), QSize(800, 600));
    EXPECT_EQ(frame.fittedSize(), QSizeF(400, 300));
    EXPECT_EQ(frame.frame(), QRectF(20, 15, 360, 270));
    EXPECT_EQ(frame.photoRect(), QRectF(80, 60, 1440, 1080));
}

// A press 5 units from the bottom-right corner still takes that handle. Pulled far right with the
// bottom unchanged, the height stays and the width follows it at 4:3, inside the view.
TEST(TileCropFrame, DraggingTheBottomRightHandleFarRightKeepsFourToThree) {
    TileCropFrame frame = FrameFor({800, 600}, {400, 300});
    const QRectF before = frame.frame();
    frame.mouseDown(before.bottomRight() + QPointF(5, -5));
    ASSERT_TRUE(frame.dragging());
    EXPECT_TRUE(frame.mouseMove(QPointF(1000, before.bottom())));
    const QRectF after = frame.frame();
    EXPECT_EQ(after.topLeft(), before.topLeft());
    EXPECT_EQ(after.height(), before.height());
    EXPECT_EQ(after.width(), std::trunc(after.height() * 400 / 300));
    EXPECT_LE(after.right(), 400);

    // Pulled down and left, the width gives the height.
    frame.mouseMove(QPointF(200, 290));
    EXPECT_EQ(frame.frame().topLeft(), before.topLeft());
    // From the top left at (20, 15), the mouse at x 200 gives a width of 180 and so a height of
    // 135; the mouse's own y is not used.
    EXPECT_EQ(frame.frame().width(), 180);
    EXPECT_EQ(frame.frame().height(), 135);
    frame.endDrag();
    // After endDrag a move reports nothing and leaves the frame.
    EXPECT_FALSE(frame.mouseMove(QPointF(300, 300)));
    EXPECT_EQ(frame.frame().width(), 180);
}

// The square frame ends at (335, 285). Dragged to (-50, -80), its top left is held at 0, giving a
// height of 285 and an equal width, so the left edge is at 50.
TEST(TileCropFrame, TheTopLeftHandleMovesAgainstTheFixedBottomRight) {
    TileCropFrame frame = FrameFor({800, 600}, {100, 100});
    const QPointF fixed = frame.frame().bottomRight();
    frame.mouseDown(frame.frame().topLeft());
    frame.mouseMove(QPointF(-50, -80)); // below zero counts as zero
    EXPECT_EQ(frame.frame().bottomRight(), fixed);
    EXPECT_EQ(frame.frame().width(), frame.frame().height());
    EXPECT_EQ(frame.frame().height(), 285);
    EXPECT_EQ(frame.frame().top(), 0);

    // Past the fixed corner the frame does not turn over.
    frame.mouseMove(QPointF(390, 295));
    EXPECT_EQ(frame.frame().bottomRight(), fixed);
    EXPECT_GE(frame.frame().width(), 1);
}

// From (65, 15) a move of 30 right and 10 down fits. A move of 40 down would put the bottom at
// 325, past the photograph's 300, so only the 40 sideways are taken; the right edge at 375 is
// still within 400.
TEST(TileCropFrame, AMoveDragStaysOnThePhotographAxisByAxis) {
    TileCropFrame frame = FrameFor({800, 600}, {100, 100});
    const QRectF start = frame.frame(); // 65, 15, 270 x 270
    frame.mouseDown(start.center());
    ASSERT_TRUE(frame.dragging());
    frame.mouseMove(start.center() + QPointF(30, 10));
    EXPECT_EQ(frame.frame().topLeft(), start.topLeft() + QPointF(30, 10));
    // Further down would leave the photograph: only the sideways part is taken.
    frame.mouseMove(start.center() + QPointF(40, 40));
    EXPECT_EQ(frame.frame().topLeft(), start.topLeft() + QPointF(40, 10));
}

// After the top-left handle shrinks the frame to 10 x 10, all four handles are in reach of its
// centre; a press there takes the last of them, handle 3. A press far from the frame and its
// handles starts no drag.
TEST(TileCropFrame, TheLastHandleInReachWinsAndOtherPressesDoNothing) {
    TileCropFrame frame = FrameFor({800, 600}, {100, 100});
    frame.mouseDown(frame.frame().topLeft());
    frame.mouseMove(QPointF(frame.frame().right() - 10, frame.frame().bottom() - 10));
    frame.endDrag();
    ASSERT_EQ(frame.frame().width(), 10); // every handle within reach of the middle
    const QRectF small = frame.frame();
    frame.mouseDown(small.center());
    frame.mouseMove(small.center() + QPointF(-30, 30));
    // Handle 3 (bottom left) was dragged: the top right stayed.
    EXPECT_EQ(frame.frame().topRight(), small.topRight());
    EXPECT_GT(frame.frame().width(), small.width());

    frame.endDrag();
    frame.mouseDown(QPointF(399, 299)); // outside the frame, far from any handle
    EXPECT_FALSE(frame.dragging());
}

// The photograph is red on its left half and blue on its right. An 80 x 60 crop inside the red
// part gives an all-red 40 x 30 preview. A 100 x 100 crop from x 150 is shown at 20 x 20, 5
// photograph pixels a preview pixel: x 2 is photograph x 160, which is blue, and x 17 is x 235,
// past the width of 200, so white.
TEST(CropPreview, ShowsThePartUnderTheFrameOnWhite) {
    QImage photo(200, 100, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    QPainter(&photo).fillRect(0, 0, 100, 100, Qt::red);
    const QImage left = CropPreview(photo, QRectF(10, 10, 80, 60), QSize(40, 30));
    ASSERT_EQ(left.size(), QSize(40, 30));
    EXPECT_EQ(left.pixel(20, 15), qRgb(255, 0, 0));
    EXPECT_EQ(left.pixel(0, 0), qRgb(255, 0, 0));
    const QImage beyond = CropPreview(photo, QRectF(150, 0, 100, 100), QSize(20, 20));
    EXPECT_EQ(beyond.pixel(2, 10), qRgb(0, 0, 255));
    EXPECT_EQ(beyond.pixel(17, 10), qRgb(255, 255, 255));
}
