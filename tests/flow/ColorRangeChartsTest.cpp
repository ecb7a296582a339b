/*
 * Checks the colour-range charts of a session: until a preview runs, the cells lag behind the
 * applied size settings, so only the library charts exist, wide at 1080 x 360 and square at 360 x
 * 360. After PreviewMosaic the project chart appears, and its wide picture equals the project's
 * counted colours drawn with three wheels.
 */
#include "NewMosaicFixture.h"

#include "app/flow/ColorRangeCharts.h"
#include "app/flow/NewMosaic.h"
#include "output/ColorRange.h"

TEST_F(NewMosaicTest, ColourRangeShowsTheProjectOnlyWhileItsCellsFitTheSettings) {
    const ColorRangeCharts before = MakeColorRangeCharts(*session);
    EXPECT_FALSE(before.project) << "the size update left the cells behind the settings";
    EXPECT_EQ(before.library.wide.size(), QSize(1080, 360));
    EXPECT_EQ(before.library.square.size(), QSize(360, 360));
    // An empty TColorRange drawn with one wheel is the blank chart, so differing from it shows
    // that the library's colours are drawn.
    QImage empty;
    DrawColorRange(empty, TColorRange{}, ColorRangeOneWheel);
    EXPECT_NE(before.library.square, empty) << "the library's colours are marked";

    ASSERT_TRUE(PreviewMosaic(*session));
    const ColorRangeCharts after = MakeColorRangeCharts(*session);
    ASSERT_TRUE(after.project);
    QImage expected;
    DrawColorRange(expected, CountProjectColors(session->project), ColorRangeThreeWheels);
    EXPECT_EQ(after.project->wide, expected);
    EXPECT_EQ(after.project->square.size(), QSize(360, 360));
}
