/*
 * Checks the thumbnail made from the view picture: its size follows the picture's logical size and
 * device pixel ratio, and clear areas come out white.
 */
#include "app/shell/MainThumbnail.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(MainThumbnail, TwiceTheLargestFitInto1024OfTheLogicalSize) {
    struct Case {
        QSize pixels;
        double ratio; // device pixels per logical pixel of the view's picture
        QSize expected;
    };
    // The logical size is the pixel size divided by the ratio. It is scaled so the larger side is
    // 1024 and then doubled, and small pictures are scaled up as well. For example, 300 x 900 at
    // ratio 1 becomes about 341 x 1024 and then 682 x 2048. 400 x 200 at ratio 2 is 200 x 100
    // logical, which gives 2048 x 1024.
    const Case cases[] = {
        {{2000, 1000}, 1, {2048, 1024}}, {{100, 50}, 1, {2048, 1024}},
        {{300, 900}, 1, {682, 2048}},    {{400, 200}, 2, {2048, 1024}},
        {{1024, 1024}, 1, {2048, 2048}},
    };
    for (const Case& c : cases) {
        QImage view(c.pixels, QImage::Format_ARGB32_Premultiplied);
        view.setDevicePixelRatio(c.ratio);
        view.fill(Qt::red);
        EXPECT_EQ(MakeMainThumbnail(view).size(), c.expected) << c.pixels.width();
    }
    EXPECT_TRUE(MakeMainThumbnail(QImage()).isNull());
}

TEST(MainThumbnail, TheWholeViewOnWhite) {
    QImage view(200, 100, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::transparent);
    // The blue half stays pure blue and the transparent half comes out pure white, so the
    // thumbnail is drawn over a white ground.
    QPainter(&view).fillRect(0, 0, 100, 100, Qt::blue); // left half blue, right half clear
    const QImage thumbnail = MakeMainThumbnail(view);
    ASSERT_EQ(thumbnail.size(), QSize(2048, 1024));
    EXPECT_EQ(thumbnail.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_EQ(thumbnail.pixel(1000, 1000), qRgb(0, 0, 255));
    EXPECT_EQ(thumbnail.pixel(1100, 10), qRgb(255, 255, 255));
    EXPECT_EQ(thumbnail.pixel(2047, 1023), qRgb(255, 255, 255));
}
