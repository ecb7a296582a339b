/*
 * Checks the size summary for the wizard: reportFor applies a plain grid to a fresh project
 * through ApplySizeSettings and reads MakeSizeReport from it. The checks cover the label, the
 * detail lines in the C and German number formats, and the 8000-pixel limit, which adds an error
 * line and a " Too Big!" label.
 */
#include "app/flow/SizeReport.h"

#include "app/flow/WizardSettings.h"
#include "engine/MosaicProject.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The report for a grid of the default pattern (square cells side by side).
SizeReport reportFor(int columns, int rows, double capSize, double gap) {
    WizardSettings settings;
    settings.grid.columns = columns;
    settings.grid.rows = rows;
    settings.grid.gapH = settings.grid.gapV = gap;
    settings.capSize = capSize;
    auto project = std::make_unique<TMosaicProject>();
    ApplySizeSettings(settings, *project);
    return MakeSizeReport(*project);
}

class SizeReportTest : public ::testing::Test {
protected:
    // Restores the C locale after every test, so a German default set by one test cannot change
    // the number format seen by later ones.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST_F(SizeReportTest, SummarisesTheSizesInTheUsersNumberFormat) {
    QLocale::setDefault(QLocale::c());
    // 60 tiles of 50 with 59 gaps of 0.5 across, 40 tiles with 39 gaps down.
    const SizeReport report = reportFor(60, 40, 50, 0.5);
    EXPECT_EQ(report.label, "Mosaic Size 3029 x 2019pixel");
    EXPECT_FALSE(report.tooBig);
    EXPECT_EQ(
        report.lines,
        (QStringList{"Tile Size 50.00 x 50.00pixel", "Gap Size 0.50 x 0.50pixel", "Tile Count 2400",
                     "Mosaic Size 3029.50 x 2019.50pixel", "-------",
                     "Full Image Size 3029 x 2019Pixels", "Preview Canvas Size 3029 x 2019Pixels",
                     "Max Pixel Size is limited to 8192 (the DirectX 10 limit)."}));

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const SizeReport german = reportFor(60, 40, 50, 0.5);
    EXPECT_EQ(german.lines.first(), "Tile Size 50,00 x 50,00pixel");
    // German formatting swaps the decimal point for a comma but adds no separator to 3029.
    EXPECT_EQ(german.lines[3], "Mosaic Size 3029,50 x 2019,50pixel") << "no thousands separator";
}

TEST_F(SizeReportTest, MosaicsBeyond8000PixelsAreFlagged) {
    struct Case {
        int columns;
        double capSize;
        bool tooBig;
        const char* label;
    };
    // 100 x 80 = 8000 is still allowed. 100 x 81 = 8100 is flagged, and so is 99 columns by 100
    // rows of 81 (8019 x 8100), since one side over 8000 is enough.
    for (const Case c : {Case{100, 80, false, "Mosaic Size 8000 x 8000pixel"},
                         Case{100, 81, true, "Mosaic Size 8100 x 8100pixel Too Big!"},
                         Case{99, 81, true, "Mosaic Size 8019 x 8100pixel Too Big!"}}) {
        const SizeReport report = reportFor(c.columns, 100, c.capSize, 0);
        EXPECT_EQ(report.label, c.label);
        EXPECT_EQ(report.tooBig, c.tooBig) << c.label;
        EXPECT_EQ(report.lines.first() == "ERROR! Mosaic Size is limited to 8000x8000 pixels",
                  c.tooBig)
            << c.label;
        // A flagged report puts the error line first, ahead of the usual eight lines, giving nine.
        EXPECT_EQ(report.lines.size(), c.tooBig ? 9 : 8) << c.label;
    }
}
