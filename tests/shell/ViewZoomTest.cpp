/*
 * Checks how a scale track bar position maps to the zoom, its label text, zoom steps and the
 * fit-to-room position.
 */
#include "app/shell/ViewZoom.h"

#include <QLocale>

#include <cmath>
#include <gtest/gtest.h>

TEST(ViewZoom, TheLabelShowsTheZoomWithTheRegionalDecimalSeparator) {
    // The C locale gives a dot in the label. It is put back at the end so the German locale used
    // below does not carry into later tests.
    QLocale::setDefault(QLocale::c());
    struct Case {
        double position;
        double zoom;
        const char* text;
    };
    // The zoom is the position divided by 100, and the label rounds it to two decimals: 55.5 gives
    // 0.555, shown as 0.56.
    const Case cases[] = {
        {10, 0.1, "Scale: 0.10"},
        {ScaleTrackBar::Start, 0.94139533996582, "Scale: 0.94"},
        {100, 1.0, "Scale: 1.00"},
        {55.5, 0.555, "Scale: 0.56"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ViewZoom(c.position), c.zoom);
        EXPECT_EQ(MainScaleText(c.position), c.text);
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MainScaleText(10), "Scale: 0,10");
    QLocale::setDefault(QLocale::c());
}

TEST(ViewZoom, StepsMultiplyAndStayWithinTheTrackBar) {
    // Each step multiplies the position by 1.25: 100 becomes 125, two steps down from 100 give 100
    // / 1.5625 = 64, and half a step multiplies by the square root of 1.25. The result is held
    // between Minimum and Maximum.
    EXPECT_DOUBLE_EQ(StepScalePosition(100, 1), 125);
    EXPECT_DOUBLE_EQ(StepScalePosition(125, -1), 100);
    EXPECT_DOUBLE_EQ(StepScalePosition(100, -2), 64);
    EXPECT_DOUBLE_EQ(StepScalePosition(400, 1), 500) << "past the drawing's own size";
    EXPECT_DOUBLE_EQ(StepScalePosition(100, 0.5), 100 * std::sqrt(1.25));
    EXPECT_DOUBLE_EQ(StepScalePosition(700, 1), ScaleTrackBar::Maximum);
    EXPECT_DOUBLE_EQ(StepScalePosition(11, -1), ScaleTrackBar::Minimum);
}

// Fitting takes the position whose zoom fits both sides. For example, 1000 x 500 into 500 x 500
// gives 0.5, which is position 50. 300 into 100 gives 33.33, cut down to hundredths so the picture
// still fits, and an empty picture or room gives ActualSize. The loop checks that the fit never
// spills over the room unless it is clamped at Minimum.
TEST(ViewZoom, FitPutsTheWholeDrawingIntoTheRoom) {
    struct Case {
        QSizeF picture, room;
        double position;
    };
    const Case cases[] = {
        {{1000, 500}, {500, 500}, 50}, // the width decides
        {{400, 800}, {1000, 400}, 50}, // the height decides
        {{120, 80}, {600, 600}, 500},  // a small mosaic is zoomed in
        {{30, 20}, {600, 600}, ScaleTrackBar::Maximum},
        {{100000, 100}, {500, 500}, ScaleTrackBar::Minimum},
        {{300, 300}, {100, 100}, 33.33}, // down to whole steps
        {{}, {500, 500}, ScaleTrackBar::ActualSize},
        {{100, 100}, {}, ScaleTrackBar::ActualSize},
    };
    for (const Case& c : cases) {
        const double position = FitScalePosition(c.picture, c.room);
        EXPECT_DOUBLE_EQ(position, c.position) << c.picture.width() << " " << c.room.width();
        if (position > ScaleTrackBar::Minimum && !c.picture.isEmpty() && !c.room.isEmpty()) {
            EXPECT_LE(c.picture.width() * ViewZoom(position), c.room.width());
            EXPECT_LE(c.picture.height() * ViewZoom(position), c.room.height());
        }
    }
}
