/*
 * Checks the work plan pages: settings derived from the page controls and the mosaic size, page
 * file names, and the drawing and writing of each page picture. Pages() turns controls into
 * TPlanSettings for a world, and WideMosaic supplies a 40 x 20 mosaic of four by two cells so page
 * splits give round numbers. Writing goes page by page along each row, stops at the first file it
 * cannot write, and honours a cancel request made from its progress reports.
 */
#include "assembly/AssemblyFixtures.h"
#include "output/NumberText.h"
#include "output/assembly/WorkPlanPages.h"

#include <gtest/gtest.h>

namespace {

// Only page counts, picture size and font size are set; the rest of the controls keeps its
// defaults.
TPlanSettings Pages(const DrawWorld& world, int across, int down, int pixels = 1000,
                    float fontSize = 18) {
    WorkPlanControls controls;
    controls.pagesH = across;
    controls.pagesV = down;
    controls.pagePixels = pixels;
    controls.fontSize = fontSize;
    return Workplan_UpdateSettings(controls, world.project->cfg);
}

// Exact white only, so any drawn colour or frame line counts as not white.
bool IsWhite(const QImage& page, int x, int y) {
    return PixelAt(page, x, y) == QColor(Qt::white);
}

// A mosaic of 40 x 20 pixels: four by two cells of 10 pixels, tile 0 everywhere.
struct WideMosaic : ::testing::Test {
    DrawWorld world;
    void SetUp() override {
        FillGrid(world, 4, 2, 10, 1, [](int, int) { return 0; });
    }
};

} // namespace

TEST(WorkPlanSettings, PageFileNamesCarryRowThenColumn) {
    const struct {
        PageIndex page;
        const char* name;
    } cases[] = {{{0, 0}, "WorkPlan_Page Y0X0.jpg"},
                 {{1, 0}, "WorkPlan_Page Y0X1.jpg"},
                 {{0, 1}, "WorkPlan_Page Y1X0.jpg"},
                 {{3, 12}, "WorkPlan_Page Y12X3.jpg"}};
    // PageIndex holds x then y, but the name puts the row first: {3, 12} is Y12X3.
    for (const auto& c : cases) EXPECT_EQ(WorkPlanPageFileName(c.page), QString(c.name));
}

TEST(WorkPlanSettings, PageCountsBelowOneAndOtherSizesAreRefused) {
    const struct {
        int across, down, pixels;
        bool accepted;
    } cases[] = {{1, 1, 1000, true},  {3, 3, 2000, true},  {5, 2, 4000, true},
                 {0, 3, 1000, false}, {3, 0, 1000, false}, {-1, 2, 1000, false},
                 {2, 2, 1500, false}, {2, 2, 0, false}};
    for (const auto& c : cases) {
        WorkPlanControls controls;
        controls.pagesH = c.across;
        controls.pagesV = c.down;
        controls.pagePixels = c.pixels;
        // A value from ValidateWorkPlanControls means refusal: page counts below one are refused,
        // and so are picture sizes 1500 and 0, while 1000, 2000 and 4000 pass.
        EXPECT_EQ(!ValidateWorkPlanControls(controls).has_value(), c.accepted)
            << c.across << " x " << c.down << " at " << c.pixels;
    }
}

TEST_F(WideMosaic, SettingsFollowTheControlsAndTheMosaicSize) {
    const TPlanSettings s = Pages(world, 2, 1, 2000, 24);
    EXPECT_EQ(s.PagesH, 2);
    EXPECT_EQ(s.PagesV, 1);
    // The 40-wide mosaic over 2 pages gives 20 units a page, and 2000 / 20 = 100 picture pixels
    // per unit.
    EXPECT_DOUBLE_EQ(s.PageWidth, 20);
    EXPECT_DOUBLE_EQ(s.PageHeight, 20);
    EXPECT_DOUBLE_EQ(s.PageScale, 100);
    EXPECT_EQ(s.PagePxWidth, 2000);
    EXPECT_EQ(s.PagePxHeight, 2000);
    EXPECT_EQ(s.FontSize, 24);
    EXPECT_EQ(s.ColorCount, 20);
    EXPECT_EQ(MosaicSizeLabel(world.project->cfg, QStringLiteral("pixel")),
              QStringLiteral("Mosaic size: 40.00 x 20.00pixel"));
    // The zoom percentage is shown as a fraction with two decimals.
    EXPECT_EQ(WorkPlanZoomText(94), QStringLiteral("Scale: 0.94"));
    EXPECT_EQ(WorkPlanZoomText(100), QStringLiteral("Scale: 1.00"));
}

TEST_F(WideMosaic, TwoPagesAcrossAreSquareAndFillTheirPictures) {
    const TPlanSettings s = Pages(world, 2, 1);
    for (int x = 0; x < 2; ++x) {
        QImage page;
        ASSERT_TRUE(DrawWorkPlanPage(world.inputs(), s, true, {x, 0}, page));
        EXPECT_EQ(page.size(), QSize(1000, 1000));
        // At 1000 / 20 = 50 pixels per unit, the 20-high mosaic fills each page to its corner, so
        // (980, 980) is still mosaic.
        EXPECT_FALSE(IsWhite(page, 500, 250)) << "page " << x;
        EXPECT_FALSE(IsWhite(page, 980, 980)) << "page " << x;
    }
}

TEST_F(WideMosaic, OnePageHoldsTheWholeMosaicInItsTopHalf) {
    const TPlanSettings s = Pages(world, 1, 1);
    // One page spans all 40 units: 1000 / 40 = 25. The page stays square, so the 20-high mosaic
    // takes 500 pixels, the top half.
    EXPECT_DOUBLE_EQ(s.PageScale, 25);
    QImage page;
    ASSERT_TRUE(DrawWorkPlanPage(world.inputs(), s, true, {0, 0}, page));
    EXPECT_FALSE(IsWhite(page, 100, 100));
    EXPECT_FALSE(IsWhite(page, 900, 480));
    EXPECT_TRUE(IsWhite(page, 500, 750));
    EXPECT_TRUE(IsWhite(page, 100, 990));
}

TEST_F(WideMosaic, PagesBeyondTheLastShowTheLastAndNegativeOnesOnlyTheFrame) {
    const TPlanSettings s = Pages(world, 2, 1);
    // An index past the last page falls back to it, while a negative one is left unchanged.
    EXPECT_EQ(ClampToLastPage(s, {5, 7}), (PageIndex{1, 0}));
    EXPECT_EQ(ClampToLastPage(s, {1, 0}), (PageIndex{1, 0}));
    EXPECT_EQ(ClampToLastPage(s, {-1, 0}), (PageIndex{-1, 0}));

    QImage page;
    // Page -1 shows none of the mosaic but still draws its frame at the left edge.
    ASSERT_TRUE(DrawWorkPlanPage(world.inputs(), s, true, {-1, 0}, page));
    EXPECT_TRUE(IsWhite(page, 500, 500));
    EXPECT_TRUE(IsWhite(page, 980, 980));
    EXPECT_FALSE(IsWhite(page, 0, 500)); // the frame
}

TEST(WorkPlanPages, CellsAcrossAPageEdgeAreDrawnOnBothPages) {
    // Three cells of 10 pixels across two pages: the middle one crosses the edge at x = 15.
    DrawWorld world;
    // Tiles 0, 1 and 2 in one row 30 units wide, so two pages across give 15 units a page.
    FillGrid(world, 3, 1, 10, 3, [](int x, int) { return x; });
    const TPlanSettings s = Pages(world, 2, 1);
    const QColor middle = QColor::fromRgb(world.library->items[1].ICinfo.ci1.rgb);
    QImage left, right;
    ASSERT_TRUE(DrawWorkPlanPage(world.inputs(), s, true, {0, 0}, left));
    ASSERT_TRUE(DrawWorkPlanPage(world.inputs(), s, true, {1, 0}, right));
    // Page scale 1000 / 15: the middle cell covers x 667..1000 of the left page, 0..333 of the
    // right one.
    EXPECT_COLOR_NEAR(PixelAt(left, 900, 60), middle, 2);
    EXPECT_COLOR_NEAR(PixelAt(right, 100, 60), middle, 2);
}

TEST(WorkPlanPages, NumbersTakeTheTextSizeOfTheSettings) {
    DrawWorld world;
    FillGrid(world, 1, 1, 10, 1, [](int, int) { return 0; });
    // Counts near-black pixels in the central 600 x 600 of a one-cell page drawn with false as the
    // third argument.
    const auto blackPixels = [&](float size) {
        QImage page;
        EXPECT_TRUE(
            DrawWorkPlanPage(world.inputs(), Pages(world, 1, 1, 1000, size), false, {0, 0}, page));
        int black = 0;
        for (int y = 200; y < 800; ++y)
            for (int x = 200; x < 800; ++x) black += qGray(page.pixel(x, y)) < 100;
        return black;
    };
    // A text size of zero draws nothing dark, and 300 must darken more than four times what 40
    // does.
    EXPECT_EQ(blackPixels(0), 0);
    const int small = blackPixels(40);
    EXPECT_GT(small, 0);
    EXPECT_GT(blackPixels(300), 4 * small);
}

TEST_F(WideMosaic, AllPagesAreWrittenUnderTheirNames) {
    const struct {
        int across, down;
        QStringList files;
    } cases[] = {
        {1, 1, {"WorkPlan_Page Y0X0.jpg"}},
        {2,
         3,
         {"WorkPlan_Page Y0X0.jpg", "WorkPlan_Page Y0X1.jpg", "WorkPlan_Page Y1X0.jpg",
          "WorkPlan_Page Y1X1.jpg", "WorkPlan_Page Y2X0.jpg", "WorkPlan_Page Y2X1.jpg"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir out;
        const TPlanSettings s = Pages(world, c.across, c.down);
        // 2 across by 3 down writes six files, each a full 1000 x 1000 page even where the mosaic
        // does not reach it.
        ASSERT_TRUE(WriteWorkPlanPages(world.inputs(), s, true, out.path()));
        EXPECT_EQ(FilesIn(out.path()), c.files);
        EXPECT_EQ(QImage(QDir(out.path()).filePath(c.files.last())).size(), QSize(1000, 1000));
    }
}

TEST_F(WideMosaic, AFileThatCannotBeWrittenStopsTheRunAndNamesIt) {
    QTemporaryDir out;
    // A folder where the second page would go.
    ASSERT_TRUE(QDir(out.path()).mkdir("WorkPlan_Page Y0X1.jpg"));
    // Pages are written along the first row first, so Y0X1 is the second file: the run stops
    // there, keeping only Y0X0 and leaving the second row unwritten.
    const IoResult r = WriteWorkPlanPages(world.inputs(), Pages(world, 2, 2), true, out.path());
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("WorkPlan_Page Y0X1.jpg")) << r.message.toStdString();
    EXPECT_EQ(FilesIn(out.path()), QStringList{"WorkPlan_Page Y0X0.jpg"});
}

TEST_F(WideMosaic, ACancelledRunWritesNoFurtherPage) {
    QTemporaryDir out;
    CancelRequest cancel;
    int reports = 0;
    const Progress progress(
        [&](int, const QString&) {
            // The cancel is requested from inside the third progress report.
            if (++reports == 3) cancel.request();
        },
        cancel);
    const IoResult r =
        WriteWorkPlanPages(world.inputs(), Pages(world, 3, 3), true, out.path(), progress);
    EXPECT_TRUE(r.cancelled);
    // Only that some page was skipped is pinned: fewer than the nine files of 3 x 3 pages.
    EXPECT_LT(FilesIn(out.path()).size(), 9);
}
