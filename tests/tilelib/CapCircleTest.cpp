#include "CapPhotoFixture.h"

#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace capfixture;

namespace {

// Whether found lies within share of the true diameter of truth: its centre and its diameter.
bool Within(const CapCircle& found, const CapCircle& truth, double share) {
    const double diameter = 2 * truth.radius;
    return QLineF(found.centre, truth.centre).length() <= share * diameter &&
           std::abs(2 * found.radius - diameter) <= share * diameter;
}

} // namespace

TEST(FindCapCircle, FindsThePackagedCapsShiftedAndScaledWithin3Percent) {
    const std::vector<CapDesign> designs = PackagedCapDesigns();
    SplitMix64 random(7);
    int found = 0, near = 0;
    for (const CapDesign& design : designs) {
        const ShiftedCap shot = ShiftedCapPhoto(design, 480, random);
        const std::optional<CapCircle> circle = FindCapCircle(shot.photo);
        found += circle.has_value();
        near += circle && Within(*circle, shot.truth, 0.03);
    }
    const double share = double(near) / double(designs.size());
    RecordProperty("WithinThreePercent", std::to_string(share));
    std::printf("circle within 3 %% of the diameter: %d of %zu photographs (%d found)\n", near,
                designs.size(), found);
    EXPECT_GE(share, 0.95);
}

TEST(FindCapCircle, FindsACapThatFillsThePicture) {
    const CapDesign design = PackagedCapDesigns()[17];
    const QImage photo = ThroughJpeg(DrawCapPhoto(design, 320));
    const std::optional<CapCircle> circle = FindCapCircle(photo);
    ASSERT_TRUE(circle);
    EXPECT_TRUE(Within(*circle, {QPointF(160, 160), design.Radius * 320}, 0.03))
        << circle->centre.x() << "," << circle->centre.y() << " r " << circle->radius;
}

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
    const Case cases[] = {
        {{QPointF(200, 150), 48}, QSize(400, 300), QRect(150, 100, 100, 100)},
        {{QPointF(30, 40), 48}, QSize(400, 300), QRect(0, 0, 100, 100)},
        {{QPointF(390, 290), 48}, QSize(400, 300), QRect(300, 200, 100, 100)},
        {{QPointF(200, 150), 200}, QSize(400, 300), QRect(50, 0, 300, 300)},
    };
    for (const Case& c : cases) EXPECT_EQ(CapSquare(c.cap, c.photo), c.square);
}
