#include "tools/ProjectInfo.h"

#include "tools/CreatedMosaic.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A 60 x 40 grid of 12.5 mm caps with gaps of 1.25 and 0.5.
std::unique_ptr<TMosaicProject> sizedProject() {
    auto p = std::make_unique<TMosaicProject>();
    TprojectCFG& c = p->cfg;
    c.FullWidthF = 1234.5;
    c.FullHeightF = 806.25;
    c.WidthPx = 4860.2;
    c.HeightPx = 3174.0;
    c.CanvasScale = 1;
    c.Vcc = 40;
    c.Hcc = 60;
    c.CellgapwdF = 1.25;
    c.CellgaphtF = 0.5;
    p->SizeUnitStr = "mm";
    return p;
}

TtileLibCfg library(std::int32_t unit) {
    TtileLibCfg cfg = DefaultTileLibCfg();
    cfg.Widthf = 12.5f;
    cfg.Heightf = 13;
    cfg.SizeUnit = unit;
    return cfg;
}

TEST(ProjectInfo, LinesFollowTheLibrarysUnit) {
    const QStringList common = {
        "Mosaic size: 1234.50 x 806.25mm",
        "     Picture File size = 4860.20 x 3174.00 pixels",
        "     Scale = 1.00",
        "Mosaic contains 40 x 60 = 2400 Tiles.",
    };
    struct Case {
        std::int32_t unit;
        QStringList sizeLines;
    };
    const Case cases[] = {
        {TileUnitMillimetre, {"Tile Size: 12.50x13.00 mm", "Gap Size: 1.25x0.50 mm"}},
        {TileUnitInch, {"Tile Size: 12.50x13.00 inch", "Gap Size: 1.25x0.50 inch"}},
        {TileUnitPixel, {}},
        {0, {}},
    };
    QLocale::setDefault(QLocale::c());
    const auto project = sizedProject();
    for (const Case& c : cases)
        EXPECT_EQ(ProjectInfo_Fill(*project, library(c.unit)), common + c.sizeLines) << c.unit;
    QLocale::setDefault(QLocale::system());
}

TEST(ProjectInfo, NumbersUseTheRegionalDecimalSeparator) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList lines = ProjectInfo_Fill(*sizedProject(), library(TileUnitMillimetre));
    QLocale::setDefault(QLocale::system());
    EXPECT_EQ(lines[0], "Mosaic size: 1234,50 x 806,25mm") << "no group separator";
    EXPECT_EQ(lines[5], "Gap Size: 1,25x0,50 mm");
}

TEST(ProjectInfo, ARingProjectCountsNoGridCells) {
    CreatedMosaic m{{.rings = true}};
    const QStringList lines = ProjectInfo_Fill(m.project(), m.library().cfg);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], "Mosaic contains 0 x 0 = 0 Tiles.");
    EXPECT_TRUE(lines[0].endsWith("pixel"));
    EXPECT_TRUE(lines[4].startsWith("Tile Size: 26"));
}

} // namespace
