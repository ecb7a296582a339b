/*
 * Checks SampleCellColor and the project's per-cell sampling on images built pixel by pixel. Each
 * test reads a cell rectangle through a 0.5 scale and an enhancement factor. It then compares the
 * rgba channels of the whole-cell entry ci1, the ci4 entries and the 64 grid entries ci64 with
 * colours worked out by hand.
 */
#include "engine/Sampling.h"
#include "engine/MosaicProject.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

void expectRgba(const Trgba& c, int r, int g, int b, const char* where) {
    EXPECT_EQ(c.r, r) << where;
    EXPECT_EQ(c.g, g) << where;
    EXPECT_EQ(c.b, b) << where;
}

} // namespace

TEST(Sampling, GreyStaysGreyAtAnyEnhancement) {
    const QImage grey = filled(40, 40, qRgb(128, 128, 128));
    for (double factor : {0.5, 1.0, 1.2, 2.0}) {
        // The rectangle 0..60 scaled by 0.5 covers 0..30, which lies inside the 40-pixel image. A
        // grey has no saturation to raise or lower, so even factor 0.5 leaves it at 128.
        const TimgColorInfo info = SampleCellColor(grey, 0.5f, factor, {0, 0, 60, 60});
        expectRgba(info.ci1.rgba, 128, 128, 128, "ci1");
        for (const auto& entry : info.ci64) expectRgba(entry.rgba, 128, 128, 128, "ci64");
    }
}

TEST(Sampling, EnhancementRaisesSaturationOnlyAndRebuildsTheWholeCell) {
    const QImage orange = filled(40, 40, qRgb(200, 100, 50));
    const TimgColorInfo info = SampleCellColor(orange, 0.5f, 2.0, {0, 0, 60, 60});
    for (const auto& entry : info.ci64) {
        // With factor 2 the largest channel, 200, stays and the smallest drops from 50 to 0. Green
        // keeps its place a third of the way between them, which gives 66. The rgb field below
        // still holds the unenhanced 0xC86432.
        expectRgba(entry.rgba, 200, 66, 0, "ci64 rgba");
        EXPECT_EQ(entry.rgb & 0xFFFFFF, 0xC86432u) << "grid rgb keeps the plain colour";
    }
    expectRgba(info.ci1.rgba, 200, 66, 0, "ci1");
    EXPECT_EQ(info.ci1.rgb, 0xFFC84200u);
    // The ci4 entries are not enhanced and keep the source colour.
    for (const auto& quadrant : info.ci4) expectRgba(quadrant.rgba, 200, 100, 50, "ci4");
}

TEST(Sampling, CellPastTheRightEdgeDoesNotReadTheLastColumn) {
    QImage image = filled(100, 20, qRgb(0, 0, 255));
    for (int y = 0; y < 20; ++y) image.setPixel(99, y, qRgb(255, 0, 0));
    // Mapped by 0.5 the cell covers x 90..110, clipped to 90..99.
    const TimgColorInfo info = SampleCellColor(image, 0.5f, 1.0, {180, 0, 220, 38});
    // Only blue appears, so the red column 99 is never sampled even though the clipped span
    // reaches it.
    for (const auto& entry : info.ci64) expectRgba(entry.rgba, 0, 0, 255, "grid");
}

TEST(Sampling, CellWhollyOutsideThePictureIsStillAWholeDescription) {
    const QImage image = filled(40, 40, qRgb(10, 200, 30));
    // Every part still carries alpha 255 and weight W of 1, though no pixel of the picture is
    // read.
    const TimgColorInfo info = SampleCellColor(image, 0.5f, 1.2, {-100, -100, -40, -40});
    const auto whole = [](const TColorInfo15& e, const char* where) {
        EXPECT_EQ(e.rgba.a, 255) << where;
        EXPECT_EQ(e.Lab.W, 1.0f) << where;
    };
    whole(info.ci1, "ci1");
    for (const auto& q : info.ci4) whole(q, "ci4");
    for (const auto& e : info.ci64) whole(e, "ci64");
}

TEST(Sampling, ProjectSamplesEveryGridCellFromItsOwnArea) {
    // A 2 x 2 grid of 50-pixel cells over a picture at half size with four coloured quadrants.
    QImage image(50, 50, QImage::Format_RGB32);
    const QRgb colours[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)},
                                {qRgb(0, 0, 255), qRgb(255, 255, 255)}};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) image.setPixel(x, y, colours[y / 25][x / 25]);

    TMosaicProject p;
    p.cfg.ProjectPatternType = PatternTypeGrid;
    p.cfg.Hcc = p.cfg.Vcc = 2;
    p.cfg.CellWdf = p.cfg.CellHtf = 50;
    p.cfg.CanvasScale = 1;
    p.cfg.SrcColorEnhance = 1.2;
    p.Cell_Reset();
    // At scale 0.5 each 50-pixel cell maps onto one 25-pixel quadrant. The four colours are either
    // fully saturated or grey, so the 1.2 enhancement leaves them as they are.
    p.Cell_ReadColorFromMI_2017(image, 0.5);
    // Cells of the last row and column are clipped one pixel short, the rest read whole.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const QRgb want = colours[r][c];
            expectRgba(p.Cells[r][c].ICinfo.ci1.rgba, qRed(want), qGreen(want), qBlue(want),
                       "cell");
        }
}
