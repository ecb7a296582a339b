#include "app/shell/ViewZoom.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(ViewZoom, TheLabelShowsTheZoomWithTheRegionalDecimalSeparator) {
    QLocale::setDefault(QLocale::c());
    struct Case {
        double position;
        double zoom;
        const char* text;
    };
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

TEST(ViewZoom, StepsStayWithinTheTrackBar) {
    EXPECT_DOUBLE_EQ(StepScalePosition(50, 1), 60);
    EXPECT_DOUBLE_EQ(StepScalePosition(50, -0.5), 45);
    EXPECT_DOUBLE_EQ(StepScalePosition(95, 1), ScaleTrackBar::Maximum);
    EXPECT_DOUBLE_EQ(StepScalePosition(15, -1), ScaleTrackBar::Minimum);
}
