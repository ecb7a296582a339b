#include "app/flow/CropFrame.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/Session.h"
#include "app/flow/SourcePicture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace {

// A picture of 600 x 400 shown at its own size: view units are the picture's pixels.
SourcePicture pictureWithFrame(const TRectF& frame) {
    SourcePicture picture;
    picture.setView(QSize(600, 400), 1.0);
    picture.setImage(QImage(600, 400, QImage::Format_RGB32));
    picture.setCropRect(frame);
    return picture;
}

struct DragCase {
    const char* name;
    TRectF frame;
    TPointF press;
    TPointF moveTo;
    TRectF expected;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) {
    return out << c.name;
}

class CropDragCases : public ::testing::TestWithParam<DragCase> {};

} // namespace

TEST_P(CropDragCases, FrameAfterTheGesture) {
    const DragCase& c = GetParam();
    SourcePicture picture = pictureWithFrame(c.frame);
    CropDrag drag;
    drag.press(picture, c.press);
    drag.move(picture, c.moveTo, 3000, 3000); // a square mosaic
    drag.end();
    const TRectF crop = picture.cropRect();
    EXPECT_FLOAT_EQ(crop.Left, c.expected.Left);
    EXPECT_FLOAT_EQ(crop.Top, c.expected.Top);
    EXPECT_FLOAT_EQ(crop.Right, c.expected.Right);
    EXPECT_FLOAT_EQ(crop.Bottom, c.expected.Bottom);
}

INSTANTIATE_TEST_SUITE_P(
    CropView, CropDragCases,
    ::testing::Values(
        // Too wide for its height: narrowed to a square, the top-left corner stays.
        DragCase{"corner 2 to (400, 350)",
                 {100, 100, 300, 300},
                 {300, 300},
                 {400, 350},
                 {100, 100, 350, 350}},
        // The dragged corner is held at the picture's edge (600 x 400), then squared.
        DragCase{"corner 2 beyond the picture",
                 {100, 100, 300, 300},
                 {305, 295},
                 {900, 900},
                 {100, 100, 400, 400}},
        // Corner 0 is dragged; the bottom-right corner is the anchor.
        DragCase{
            "corner 0 up and left", {100, 100, 300, 300}, {100, 100}, {50, 80}, {80, 80, 300, 300}},
        // Moved right by 50 and down by 150: the step down would leave the picture, so the frame
        // only slides along.
        DragCase{"move along the bottom edge",
                 {100, 100, 300, 300},
                 {200, 200},
                 {250, 350},
                 {150, 100, 350, 300}},
        DragCase{"move inside", {100, 100, 300, 300}, {200, 200}, {190, 230}, {90, 130, 290, 330}},
        DragCase{"press outside the frame",
                 {100, 100, 300, 300},
                 {500, 50},
                 {520, 60},
                 {100, 100, 300, 300}},
        // A frame 20 units wide is too narrow to grab; only its corners resize it.
        DragCase{"narrow frame cannot move",
                 {100, 100, 120, 300},
                 {110, 200},
                 {150, 220},
                 {100, 100, 120, 300}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(CropView, CornerHandlesReachJustUnderTwentyUnits) {
    const TRectF frame{100, 100, 300, 300};
    EXPECT_EQ(CropCornerAt(frame, {120, 100}), -1) << "exactly 20 units away";
    EXPECT_EQ(CropCornerAt(frame, {119.9f, 100}), 0);
    EXPECT_EQ(CropCornerAt(frame, {300, 280.1f}), 2);
    EXPECT_EQ(CropCornerAt(frame, {100, 300}), 3);
    EXPECT_EQ(CropCornerAt(frame, {200, 200}), -1);
    // In a tiny frame every handle reaches the middle; the last one wins.
    EXPECT_EQ(CropCornerAt({0, 0, 10, 10}, {5, 5}), 3);
}

TEST(CropView, ArrowStepsMoveEachDirectionOnItsOwn) {
    SourcePicture picture = pictureWithFrame({0, 100, 200, 300});
    EXPECT_FALSE(MoveCrop(picture, -1, 0)) << "already at the left edge";
    EXPECT_FLOAT_EQ(picture.cropRect().Left, 0);
    EXPECT_TRUE(MoveCrop(picture, -1, 1));
    EXPECT_FLOAT_EQ(picture.cropRect().Left, 0);
    EXPECT_FLOAT_EQ(picture.cropRect().Top, 101);
    EXPECT_FLOAT_EQ(picture.cropRect().Bottom, 301);
}

TEST(CropView, MakeFullSizeCutsAtHalfTheMosaicSizeAndReportsItsInputs) {
    auto session = std::make_unique<Session>();
    MakeFullSize(*session);
    EXPECT_TRUE(session->mainImage.isNull()) << "nothing while no picture is loaded";

    session->source.setView(QSize(300, 200), 2.0);
    session->source.setImage(QImage(1200, 800, QImage::Format_RGB32));
    session->project.cfg.WidthPx = 3000;
    session->project.cfg.HeightPx = 2000;
    session->source.autoCrop(3000, 2000);
    QStringList lines;
    MosaicRunObserver observer;
    observer.debugLine = [&lines](const QString& line) { lines << line; };
    MakeFullSize(*session, observer);
    EXPECT_EQ(session->mainImage.size(), QSize(1500, 1000));
    EXPECT_DOUBLE_EQ(session->mainImageScale, 0.5);
    EXPECT_EQ(lines, (QStringList{"mi_org_wd1200", "mi_Zoom_wd600", "mainformScreenScale2",
                                  "mproject.cfg.WidthPx3000"}));
}

TEST(CropView, OverlayPlacesTheHandlesOnTheCornersAndTheEllipseForRings) {
    const TRectF frame{100, 50, 300, 250};
    const CropOverlay grid = CropOverlayOf(frame, false);
    EXPECT_FALSE(grid.ellipse);
    EXPECT_FLOAT_EQ(grid.frame.Left, 100);
    // Handle k is 25 units across, its top-left 13 units up and left of corner k.
    const TPointF corners[] = {{100, 50}, {300, 50}, {300, 250}, {100, 250}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(grid.handles[k].Left, corners[k].X - 13) << k;
        EXPECT_FLOAT_EQ(grid.handles[k].Top, corners[k].Y - 13) << k;
        EXPECT_FLOAT_EQ(grid.handles[k].width(), 25) << k;
        EXPECT_FLOAT_EQ(grid.handles[k].height(), 25) << k;
    }
    EXPECT_TRUE(CropOverlayOf(frame, true).ellipse);
}

TEST(CropView, FileSizeNamesThePicturesPixels) {
    EXPECT_EQ(FileSizeText(QSize(1024, 768)), "File Size 1024x768 pixels");
}
