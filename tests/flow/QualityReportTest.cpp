// The texts the windows show of a mosaic's scores and of what the options beyond the wizard's
// page did.

#include "app/flow/QualityReport.h"

#include <gtest/gtest.h>

namespace {

// A score whose every figure differs, so that a text showing the wrong one shows.
MosaicScore distinctScore(double seenMean, double builtMean) {
    // Only the first figure of seen and of asBuilt comes from the arguments, and the expected
    // texts show only those two, so the fixed figures around them expose a text that reads the
    // wrong field.
    MosaicScore score;
    score.seen = {{seenMean, 31.5}, {41.25, 51.75}};
    score.asBuilt = {{builtMean, 32.5}, {42.25, 52.75}};
    return score;
}

} // namespace

TEST(QualityReport, TheStatusTextShowsTheMeansPerCapAsShownAndAsBuilt) {
    struct Case {
        double seen, built;
        const char* text;
    };
    // Means are printed with two decimals, so 11.806 becomes 11.81, and a zero score still gets
    // its full line reading 0.00.
    const Case cases[] = {
        {3.1, 11.806, "Difference to the picture (mean CIEDE2000): shown 3.10, as built 11.81"},
        {0, 0, "Difference to the picture (mean CIEDE2000): shown 0.00, as built 0.00"},
        {12.5, 7.25, "Difference to the picture (mean CIEDE2000): shown 12.50, as built 7.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreStatusText(distinctScore(c.seen, c.built)).toStdString(), c.text);
}

TEST(QualityReport, TheRenderedMessageAddsALineForEachOptionThatDidSomething) {
    // A default ExtrasReport yields the bare success line, without the blank line that precedes
    // the option lines.
    EXPECT_EQ(RenderedMessage({}).toStdString(), "Project rendered successfully!");

    ExtrasReport report;
    report.leftEmpty = 12;
    // The expected text shows the first four fields in order as total before, total after, cells
    // changed and passes: 900 -> 700, 14 cells, 3 passes.
    report.improvement = ImprovementReport{900, 700, 14, 3, false};
    // The alpha byte of 0xFF102030 is left out of the shown colour #102030, and the mean 9.5 is
    // printed as 9.50.
    report.grout = GroutChoice{0xFF102030, 9.5};
    EXPECT_EQ(RenderedMessage(report).toStdString(),
              "Project rendered successfully!\n\n"
              "Stock: 12 cells left empty, the caps owned are too few.\n"
              "Optimise: total difference 900 -> 700 (14 cells changed in 3 passes).\n"
              "Grout colour: #102030 (as-built mean 9.50).");

    // A count of 1 switches to the singular "cell" and "pass", and a reset grout choice drops its
    // line entirely.
    report.leftEmpty = 1;
    report.improvement = ImprovementReport{900, 880, 1, 1, false};
    report.grout.reset();
    EXPECT_EQ(RenderedMessage(report).toStdString(),
              "Project rendered successfully!\n\n"
              "Stock: 1 cell left empty, the caps owned are too few.\n"
              "Optimise: total difference 900 -> 880 (1 cell changed in 1 pass).");
}
