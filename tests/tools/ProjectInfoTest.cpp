/*
 * Tests the project information lines from ProjectInfo_Fill and the real-world size from
 * MosaicRealSize. The numbers follow the default QLocale, so each test sets it and then puts back
 * the system locale. Hand-built project settings give known lines. A created ring mosaic checks
 * that grid counts read 0 and that the last line repeats MosaicRealSize.
 */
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
    // These four lines appear for every unit. The count line reads Vcc x Hcc (40 x 60 = 2400).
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
    // Millimetre and inch add the tile and gap size lines in that unit. Pixel and 0 add none.
    const Case cases[] = {
        {TileUnitMillimetre, {"Tile Size: 12.50x13.00 mm", "Gap Size: 1.25x0.50 mm"}},
        {TileUnitInch, {"Tile Size: 12.50x13.00 inch", "Gap Size: 1.25x0.50 inch"}},
        {TileUnitPixel, {}},
        {0, {}},
    };
    // The C locale gives '.' decimals and no grouping, so the expected strings are fixed.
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
    // In the German locale 1234,50 has a comma decimal and no group separator.
    EXPECT_EQ(lines[0], "Mosaic size: 1234,50 x 806,25mm") << "no group separator";
    EXPECT_EQ(lines[5], "Gap Size: 1,25x0,50 mm");
}

TEST(ProjectInfo, ARingProjectCountsNoGridCells) {
    CreatedMosaic m{{.rings = true}};
    const QStringList lines = ProjectInfo_Fill(m.project(), m.library().cfg);
    // A ring project gives seven lines. The count line reads 0 x 0, the mosaic size ends in
    // "pixel", and the seventh line is the real size.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[3], "Mosaic contains 0 x 0 = 0 Tiles.");
    EXPECT_TRUE(lines[0].endsWith("pixel"));
    EXPECT_TRUE(lines[4].startsWith("Tile Size: 26"));
    EXPECT_EQ(lines[6], "Real size: " + MosaicRealSize(m.project().cfg, m.library().cfg));
}

TEST(MosaicRealSize, CellsTakeTheLibrarysTileSizeInItsUnit) {
    struct Case {
        double fullWidth, fullHeight, cell; // mosaic units
        float tileWidth, tileHeight;
        std::int32_t unit;
        const char* expected;
    };
    // Trace: 1200 / 20 = 60 cells × 26 mm = 1560 mm → 1.56 m, and 800 / 20 = 40 × 26 = 1040 → 1.04
    // m. With a cell of 24, 800 / 24 ≈ 33.3 × 26 ≈ 867 mm → 0.87 m. Below a metre the result is in
    // centimetres: 288 / 24 = 12 × 26 = 312 mm → 31.2 cm. Heights use the tile height: 200 / 30 ≈
    // 6.67 × 28 ≈ 187 mm → 18.7 cm. Pixel units, a zero cell or a zero tile width give an empty
    // string.
    const Case cases[] = {
        // 60 x 40 caps of 26 mm drawn 20 units wide.
        {1200, 800, 20, 26, 26, TileUnitMillimetre, "1.56 m x 1.04 m"},
        {1200, 800, 24, 26, 26, TileUnitMillimetre, "1.30 m x 0.87 m"},
        // 12 x 8 caps of 26 mm: below a metre in centimetres.
        {288, 192, 24, 26, 26, TileUnitMillimetre, "31.2 cm x 20.8 cm"},
        {300, 200, 30, 26, 28, TileUnitMillimetre, "26.0 cm x 18.7 cm"},
        {1200, 800, 20, 1, 1, TileUnitInch, "60.0 in x 40.0 in"},
        {1200, 800, 20, 26, 26, TileUnitPixel, ""},
        {1200, 800, 0, 26, 26, TileUnitMillimetre, ""},
        {1200, 800, 20, 0, 26, TileUnitMillimetre, ""},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        TprojectCFG cfg{};
        cfg.FullWidthF = c.fullWidth;
        cfg.FullHeightF = c.fullHeight;
        cfg.CellWdf = cfg.CellHtf = c.cell;
        TtileLibCfg lib = library(c.unit);
        lib.Widthf = c.tileWidth;
        lib.Heightf = c.tileHeight;
        EXPECT_EQ(MosaicRealSize(cfg, lib), c.expected) << c.expected;
    }
    QLocale::setDefault(QLocale::system());
}

} // namespace
