/*
 * Tests finding a bottle cap's circle in a photo and framing it. Caps drawn from the packaged
 * designs are photographed shifted, scaled and passed through JPEG. The found circle must lie
 * within a share of the true diameter. A plain picture, a striped one and a null one must give no
 * circle. The frame square must lie inside the photo.
 */
#include "CapPhotoFixture.h"

#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace capfixture;

// Every twentieth cap of the packaged library, smaller in the picture, off-centre and saved as
// JPEG; bench_cap_finding measures all 400.
TEST(FindCapCircle, FindsThePackagedCapsShiftedAndScaledWithin3Percent) {
    const std::vector<CapDesign> designs = PackagedCapDesigns();
    // A fixed seed makes the shifts and scales the same on every run.
    SplitMix64 random(7);
    int tried = 0, near = 0;
    std::vector<std::size_t> missed;
    // Every twentieth design, 20 in all as the count check confirms, with at most one miss.
    for (std::size_t i = 0; i < designs.size(); i += 20, ++tried) {
        const ShiftedCap shot = ShiftedCapPhoto(designs[i], 480, random);
        const std::optional<CapCircle> circle = FindCapCircle(shot.photo);
        if (circle && WithinShare(*circle, shot.truth, 0.03))
            ++near;
        else
            missed.push_back(i);
    }
    EXPECT_EQ(tried, 20);
    EXPECT_GE(near, 19) << "95 % of the caps within 3 % of their diameter; missed "
                        << ::testing::PrintToString(missed);
}

TEST(FindCapCircle, FindsACapThatFillsThePicture) {
    const CapDesign design = PackagedCapDesigns()[17];
    const QImage photo = ThroughJpeg(DrawCapPhoto(design, 320));
    const std::optional<CapCircle> circle = FindCapCircle(photo);
    ASSERT_TRUE(circle);
    // The cap fills the 320-pixel photo, so its true centre is 160,160 and its radius is
    // design.Radius times 320.
    EXPECT_TRUE(WithinShare(*circle, {QPointF(160, 160), design.Radius * 320}, 0.03))
        << circle->centre.x() << "," << circle->centre.y() << " r " << circle->radius;
}

// A flat colour, vertical stripes with strong straight edges, and a null image must each give no
// circle.
TEST(FindCapCircle, FindsNoCircleWhereThereIsNone) {
    QImage plain(400, 300, QImage::Format_RGB32);
    plain.fill(QColor(120, 100, 80));
    EXPECT_FALSE(FindCapCircle(plain));

    QImage stripes(400, 300, QImage::Format_RGB32);
    stripes.fill(Qt::white);
    QPainter painter(&stripes);
    for (int x = 0; x < 400; x += 40) painter.fillRect(x, 0, 20, 300, Qt::black);
    painter.end();
    EXPECT_FALSE(FindCapCircle(stripes));
    EXPECT_FALSE(FindCapCircle(QImage()));
}

TEST(CapSquare, FramesTheCapInsideThePhotograph) {
    struct Case {
        CapCircle cap;
        QSize photo;
        QRect square;
    };
    // A cap at 200,150 with radius 48 gives a 100-pixel square at 150,100. Near a corner, the same
    // square moves to stay inside the photo. With radius 200, the side is held to the photo's
    // height of 300 and the square centred at x 50.
    const Case cases[] = {
        {{QPointF(200, 150), 48}, QSize(400, 300), QRect(150, 100, 100, 100)},
        {{QPointF(30, 40), 48}, QSize(400, 300), QRect(0, 0, 100, 100)},
        {{QPointF(390, 290), 48}, QSize(400, 300), QRect(300, 200, 100, 100)},
        {{QPointF(200, 150), 200}, QSize(400, 300), QRect(50, 0, 300, 300)},
    };
    for (const Case& c : cases) EXPECT_EQ(CapSquare(c.cap, c.photo), c.square);
}
