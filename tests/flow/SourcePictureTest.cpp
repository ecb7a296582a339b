#include "app/flow/SourcePicture.h"

#include "engine/ProjectTypes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SourcePicture, FitsTheViewAndCropsAutomatically) {
    SourcePicture picture;
    picture.setImage(QImage(2000, 1000, QImage::Format_RGB32));
    picture.setView(QSize(665, 406), 1.0);
    EXPECT_EQ(picture.zoomSize(), QSize(665, 332));

    picture.autoCrop(3000, 3000);
    const TRectF crop = picture.cropRect();
    EXPECT_NEAR(crop.width(), 298.8, 1e-3);
    EXPECT_NEAR(crop.height(), 298.8, 1e-3);
    EXPECT_NEAR(crop.Left, 183.1, 1e-3);
    EXPECT_NEAR(crop.Top, 16.6, 1e-3);
}

TEST(SourcePicture, FitCropCornerKeepsTheAnchorAndTheAspect) {
    const TRectF dragged{100, 100, 400, 350};
    const TRectF fitted = FitCropCorner(dragged, 0, 3000, 3000);
    EXPECT_FLOAT_EQ(fitted.Left, 100);
    EXPECT_FLOAT_EQ(fitted.Top, 100);
    EXPECT_FLOAT_EQ(fitted.Right, 350);
    EXPECT_FLOAT_EQ(fitted.Bottom, 350);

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
    ASSERT_TRUE(picture.setCropInSourcePixels({210, 10, 390, 130}, cfg.WidthPx, cfg.HeightPx));
    double scale = 0;
    const QImage main = picture.makeFullSize(cfg, scale);
    EXPECT_EQ(main.size(), QSize(1500, 1000));
    EXPECT_DOUBLE_EQ(scale, 0.5);
    EXPECT_EQ(main.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(main.pixel(1499, 999), qRgb(0, 0, 255));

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
