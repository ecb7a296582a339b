/*
 * Tests SourcePicture, which holds the picture to be turned into a mosaic, fits it to a view and
 * keeps a crop frame in view coordinates. They also test FitCropCorner, which shapes a dragged
 * frame to the mosaic's aspect. The checks cover loading, including missing, undecodable,
 * oversized and truncated files. They also cover turning the crop into a full-size working picture
 * scaled to the mosaic.
 */
#include "app/flow/SourcePicture.h"

#include "TestFiles.h"
#include "engine/ProjectTypes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SourcePicture, FitsTheViewAndCropsAutomatically) {
    SourcePicture picture;
    picture.setImage(QImage(2000, 1000, QImage::Format_RGB32));
    picture.setView(QSize(665, 406), 1.0);
    // A 2000 x 1000 picture in a 665 x 406 view is limited by width: 1000 x 665 / 2000 = 332.5,
    // shown as 332 rows.
    EXPECT_EQ(picture.zoomSize(), QSize(665, 332));

    // For a square mosaic the frame here is 298.8 = 0.9 x 332 on each side. It is centred, with
    // Left = (665 - 298.8) / 2 = 183.1 and Top = (332 - 298.8) / 2 = 16.6.
    picture.autoCrop(3000, 3000);
    const TRectF crop = picture.cropRect();
    EXPECT_NEAR(crop.width(), 298.8, 1e-3);
    EXPECT_NEAR(crop.height(), 298.8, 1e-3);
    EXPECT_NEAR(crop.Left, 183.1, 1e-3);
    EXPECT_NEAR(crop.Top, 16.6, 1e-3);
}

TEST(SourcePicture, FitCropCornerKeepsTheAnchorAndTheAspect) {
    const TRectF dragged{100, 100, 400, 350};
    // The dragged frame is 300 wide and 250 tall, and a square mosaic needs equal sides. The
    // smaller side, 250, wins, and with corner 0, Left and Top stay put.
    const TRectF fitted = FitCropCorner(dragged, 0, 3000, 3000);
    EXPECT_FLOAT_EQ(fitted.Left, 100);
    EXPECT_FLOAT_EQ(fitted.Top, 100);
    EXPECT_FLOAT_EQ(fitted.Right, 350);
    EXPECT_FLOAT_EQ(fitted.Bottom, 350);

    // With corner 2, Right and Bottom stay put and Top moves. A width of 100 at 2:1 needs a height
    // of 50, so Top = 300 - 50 = 250.
    const TRectF tall = FitCropCorner({0, 0, 100, 300}, 2, 200, 100); // 2:1 mosaic
    EXPECT_FLOAT_EQ(tall.Right, 100);
    EXPECT_FLOAT_EQ(tall.Bottom, 300);
    EXPECT_FLOAT_EQ(tall.Top, 250);
}

TEST(SourcePicture, MakeFullSizeCutsTheCropAtHalfTheMosaicSize) {
    // Left half red, right half blue; a crop of the right half gives a blue MainImage.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
    SourcePicture picture;
    picture.setImage(image);
    TprojectCFG cfg{};
    cfg.WidthPx = 3000;
    cfg.HeightPx = 2000;
    // The crop covers 180 x 120 source pixels, from x = 210 to 390, entirely inside the blue half.
    ASSERT_TRUE(picture.setCropInSourcePixels({210, 10, 390, 130}, cfg.WidthPx, cfg.HeightPx));
    double scale = 0;
    // The working picture is made at half the mosaic's 3000 x 2000, giving 1500 x 1000, and scale
    // reports that factor of 0.5.
    const QImage main = picture.makeFullSize(cfg, scale);
    EXPECT_EQ(main.size(), QSize(1500, 1000));
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(main.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(main.pixel(1499, 999), qRgb(0, 0, 255));

    // A frame reaching x = 500 on a 400-wide picture is refused, as is one of zero width.
    EXPECT_FALSE(picture.setCropInSourcePixels({300, 10, 500, 100}, 3000, 2000)) << "past the edge";
    EXPECT_FALSE(picture.setCropInSourcePixels({50, 50, 50, 80}, 3000, 2000)) << "empty";
}

TEST(SourcePicture, LoadReportsMissingAndUndecodableFilesAndKeepsThePicture) {
    QTemporaryDir dir;
    SourcePicture picture;
    QImage good(30, 20, QImage::Format_RGB32);
    good.fill(Qt::green);
    ASSERT_TRUE(good.save(dir.filePath("good.png")));
    ASSERT_TRUE(picture.load(dir.filePath("good.png")));
    EXPECT_EQ(picture.original().size(), QSize(30, 20));

    // A failed load returns false with the file name in its message. The picture loaded before
    // stays, as the size check after the bad file confirms.
    const IoResult missing = picture.load(dir.filePath("missing.jpg"));
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message.contains("missing.jpg"));

    QFile bad(dir.filePath("bad.jpg"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    const IoResult undecodable = picture.load(dir.filePath("bad.jpg"));
    EXPECT_FALSE(undecodable);
    EXPECT_TRUE(undecodable.message.contains("bad.jpg"));
    EXPECT_EQ(picture.original().size(), QSize(30, 20));
}

namespace {

// A BMP file header claiming width x height pixels of 24 bits, with no pixel data after it.
QByteArray bmpHeader(int width, int height) {
    // put32 writes a value lowest byte first. The 54 bytes are a 14-byte file header plus a
    // 40-byte info header, so both the file size and the pixel data offset point at the end, and
    // no pixels follow.
    QByteArray bytes(54, '\0');
    const auto put32 = [&bytes](int offset, qint32 value) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bytes[26] = 1;  // planes
    bytes[28] = 24; // bits per pixel
    return bytes;
}

} // namespace

TEST(SourcePicture, PicturesUpTo64MegapixelsAreReadAndLargerOnesNamedWithTheirSize) {
    QTemporaryDir dir;
    // 36 megapixels: above Qt's default limit of 128 MB for a decoded picture. A JPEG of one
    // colour is quick to write and read at that size.
    QImage large(8000, 4500, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    ASSERT_TRUE(large.save(dir.filePath("large.jpg"), "JPG", 50));
    // Dropping the written image frees its 8000 x 4500 x 4 bytes before the load allocates its own
    // copy.
    large = QImage();
    SourcePicture picture;
    const IoResult loaded = picture.load(dir.filePath("large.jpg"));
    ASSERT_TRUE(loaded) << loaded.message.toStdString();
    EXPECT_EQ(picture.original().size(), QSize(8000, 4500));

    // 12000 x 9000 is 108 megapixels, beyond the 64 allowed. The header alone carries the size the
    // message must name.
    WriteTestFile(dir.filePath("huge.bmp"), bmpHeader(12000, 9000));
    const IoResult huge = picture.load(dir.filePath("huge.bmp"));
    EXPECT_FALSE(huge);
    EXPECT_TRUE(huge.message.contains("huge.bmp")) << huge.message.toStdString();
    EXPECT_TRUE(huge.message.contains("too large")) << huge.message.toStdString();
    EXPECT_TRUE(huge.message.contains("12000 x 9000")) << huge.message.toStdString();
    // The refused load must not replace the 8000 x 4500 picture loaded before it.
    EXPECT_EQ(picture.original().size(), QSize(8000, 4500)) << "the picture before stays";
}

TEST(SourcePicture, AJpegCutShortIsReadWithAWarning) {
    QTemporaryDir dir;
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) photo.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    ASSERT_TRUE(photo.save(dir.filePath("whole.jpg"), "JPG", 90));
    QFile whole(dir.filePath("whole.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Only the first half of the valid JPEG's bytes is written.
    WriteTestFile(dir.filePath("half.jpg"), bytes.left(bytes.size() / 2));

    SourcePicture picture;
    const IoResult complete = picture.load(dir.filePath("whole.jpg"));
    EXPECT_TRUE(complete);
    EXPECT_TRUE(complete.message.isEmpty()) << complete.message.toStdString();
    const IoResult cut = picture.load(dir.filePath("half.jpg"));
    // The truncated file still loads at its full 300 x 200 size, with a warning naming the file
    // and the word "incomplete". A whole file leaves the message empty.
    EXPECT_TRUE(cut) << "what is there is used";
    EXPECT_TRUE(cut.message.contains("half.jpg")) << cut.message.toStdString();
    EXPECT_TRUE(cut.message.contains("incomplete")) << cut.message.toStdString();
    EXPECT_EQ(picture.original().size(), QSize(300, 200));
}

TEST(SourcePicture, AFrameFittedToANewAspectKeepsItsCentreAndStaysOnThePicture) {
    struct Case {
        const char* name;
        TRectF before;
        double widthPx, heightPx;
    };
    // The picture fills 665 x 332 of the view.
    const Case cases[] = {
        {"wider mosaic, room around", {200, 100, 300, 200}, 3000, 2000},
        {"taller mosaic, room around", {200, 100, 300, 200}, 2000, 3000},
        {"near the left edge", {0, 100, 100, 200}, 3000, 1500},
        {"a frame too large for the new aspect", {0, 0, 332, 332}, 3000, 500},
    };
    // Each case starts from a fresh picture fitted as in the first test, where the picture fills
    // 665 x 332 of the view. Each case places a frame and refits it to the new aspect.
    for (const Case& c : cases) {
        SourcePicture picture;
        picture.setImage(QImage(2000, 1000, QImage::Format_RGB32));
        picture.setView(QSize(665, 406), 1.0);
        picture.setCropRect(c.before);
        picture.fitCropAspect(c.widthPx, c.heightPx);
        const TRectF after = picture.cropRect();
        // Every result must have the mosaic's aspect and stay on the shown picture; the .001
        // allows for rounding.
        EXPECT_NEAR(after.width() / after.height(), c.widthPx / c.heightPx, 1e-3) << c.name;
        EXPECT_GE(after.Left, 0) << c.name;
        EXPECT_GE(after.Top, 0) << c.name;
        EXPECT_LE(after.Right, 665.001) << c.name;
        EXPECT_LE(after.Bottom, 332.001) << c.name;
        // Only a frame that touches no edge is also held to keeping its centre (the sum of
        // opposite edges) and its area to within 1. For example, a 100 x 100 frame refitted to 3:2
        // becomes about 122.5 x 81.6 around the same centre.
        const bool room =
            after.Left > 0 && after.Top > 0 && after.Right < 665 && after.Bottom < 332;
        if (room) {
            EXPECT_NEAR(after.Left + after.Right, c.before.Left + c.before.Right, 1e-3) << c.name;
            EXPECT_NEAR(after.Top + after.Bottom, c.before.Top + c.before.Bottom, 1e-3) << c.name;
            EXPECT_NEAR(after.width() * after.height(), c.before.width() * c.before.height(), 1)
                << c.name;
        }
    }
}
