/*
 * Tests the image viewer's crop frame through mouse events on its view: where the frame starts,
 * how corner drags keep the 4 : 3 shape of 400 x 300 tiles, how move drags stay on the photograph,
 * and how Crop, Apply crop and Reload act on the tile's prepared picture. The fixture makes a
 * library, adds one 800 x 800 photograph as its only tile, and opens the viewer by clicking that
 * tile's row in the editor's list.
 */
#include "LibraryWindowsFixture.h"

#include "tilelib/ui/CropFrameView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// A library of 400 x 300 tiles with one photograph, its tile open in the image viewer.
class ImageViewerTest : public LibraryWindowsFixture {
protected:
    void SetUp() override {
        LibraryWindowsFixture::SetUp();
        makeLibrary("Wide", 400, 300);
        const QString folder = home.filePath("photos");
        QDir().mkpath(folder);
        windows->editor().present();
        addTileSamples({photo(folder, "cap.jpg", Qt::darkGreen, {800, 800})});
        ASSERT_EQ(lib->Count, 1);
        clickRow(child<QListWidget>(&windows->editor(), "ListBox_tiles"), 0);
        viewer = &windows->viewer();
        // The view is reached only through a const accessor, and sending mouse events to it needs
        // a non-const widget.
        view = const_cast<CropFrameView*>(&viewer->view());
    }

    QRectF frame() const { return view->frame().frame(); }

    // The move halfway gives the view a motion between press and release, as a real drag would.
    void drag(QPointF from, QPointF to) {
        QTest::mousePress(view, Qt::LeftButton, {}, from.toPoint());
        QTest::mouseMove(view, ((from + to) / 2).toPoint());
        QTest::mouseMove(view, to.toPoint());
        QTest::mouseRelease(view, Qt::LeftButton, {}, to.toPoint());
    }

    static void expectFourToThree(QRectF r) {
        // One side is cut to whole units, so the other may be up to a unit longer than 4 : 3.
        EXPECT_NEAR(r.width() * 3, r.height() * 4, 4) << r.width() << " x " << r.height();
    }

    TfImageViewer* viewer = nullptr;
    CropFrameView* view = nullptr;
};

TEST_F(ImageViewerTest, TheFrameStartsCentredOnNinetyPercentOfThePhotograph) {
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(view->size(), QSize(400, 400));
    // The 800 x 800 photograph fills the 400 x 400 view; 90 % of the width is 360, and 4 : 3 makes
    // the height 270. Centring then puts the left edge at (400 - 360) / 2 = 20 and the top at (400
    // - 270) / 2 = 65.
    EXPECT_EQ(frame(), QRectF(20, 65, 360, 270));
    EXPECT_EQ(viewer->cropPicture().size(), QSize(400, 300));
}

TEST_F(ImageViewerTest, DraggingACornerKeepsFourToThree) {
    // Pulling the top-left corner inward shrinks the frame about the fixed bottom-right corner.
    drag(frame().topLeft(), {100, 140});
    expectFourToThree(frame());
    EXPECT_EQ(frame().bottomRight(), QPointF(380, 335)) << "the opposite corner stays";
    EXPECT_LT(frame().width(), 360);

    const QRectF before = frame();
    // This drag widens without lowering the bottom edge, and the fixed height then limits the
    // width to what 4 : 3 allows.
    drag(before.bottomRight(), {399, before.bottom()});
    expectFourToThree(frame());
    EXPECT_EQ(frame().height(), before.height()) << "the height holds the width back";
    EXPECT_EQ(frame().topLeft(), before.topLeft());

    // Dragging toward the view's corner lets both sides grow, but the frame stays within the
    // 400-pixel view.
    drag(frame().bottomRight(), {399, 399});
    expectFourToThree(frame());
    EXPECT_GT(frame().width(), before.width());
    EXPECT_LE(frame().right(), 400);
}

TEST_F(ImageViewerTest, AMoveDragStaysOnThePhotograph) {
    // Shrinking the frame first leaves room to move it.
    drag(frame().topLeft(), {100, 140}); // room to move
    const QRectF before = frame();
    drag(before.center(), before.center() + QPointF(-30, 20));
    EXPECT_EQ(frame(), before.translated(-30, 20));
    // A move that would leave the photograph is not made at all; the frame is not pushed against
    // the edge.
    drag(frame().center(), frame().center() + QPointF(-500, 0));
    EXPECT_EQ(frame().topLeft(), before.translated(-30, 20).topLeft())
        << "a move past the photograph's edge is not made";
}

TEST_F(ImageViewerTest, CropShowsThePreviewAndApplyCropMakesItTheTilesPicture) {
    const QByteArray readyBefore = read(lib->GetFullName(0));
    // The frame is shrunk first so that Crop and Apply crop work on a region other than the
    // starting one.
    drag(frame().topLeft(), {150, 160});
    QTest::mouseClick(child<QPushButton>(viewer, "Button_crop"), Qt::LeftButton);
    EXPECT_FALSE(child<QLabel>(viewer, "Image1")->pixmap().isNull());
    EXPECT_EQ(read(lib->GetFullName(0)), readyBefore) << "Crop writes no file";

    QSignalSpy cropped(viewer, &TfImageViewer::tileCropped);
    QTest::mouseClick(child<QPushButton>(viewer, "Button_applycrop"), Qt::LeftButton);
    // Apply crop emits tileCropped once and rewrites the tile's prepared picture at the tile size
    // of 400 x 300.
    EXPECT_EQ(cropped.count(), 1);
    EXPECT_NE(read(lib->GetFullName(0)), readyBefore);
    EXPECT_EQ(QImage(lib->GetFullName(0)).size(), QSize(400, 300));

    QTest::mouseClick(child<QPushButton>(viewer, "Button_reload"), Qt::LeftButton);
    // Reload sets the frame back to its starting rectangle.
    EXPECT_EQ(frame(), QRectF(20, 65, 360, 270)) << "Reload places the frame anew";
}

} // namespace
