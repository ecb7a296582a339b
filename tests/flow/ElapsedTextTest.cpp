/*
 * Checks the timing texts: each stage of a run gives a labelled piece of debug text, Layout,
 * Sampling and PreviewDrawing count as preview stages and the three search stages do not, and the
 * total in milliseconds is shown as seconds with two decimals.
 */
#include "app/flow/ElapsedText.h"

#include <gtest/gtest.h>

TEST(ElapsedText, EachStageHasADebugLine) {
    QString preview;
    for (auto [stage, ms] : {std::pair{MosaicStage::Layout, 12},
                             {MosaicStage::Sampling, 340},
                             {MosaicStage::PreviewDrawing, 95}}) {
        EXPECT_TRUE(IsPreviewStage(stage));
        preview += ElapsedPiece(stage, ms);
    }
    EXPECT_EQ(preview, "Cell12 ReadC2-340  Draw95");

    QString run;
    for (auto [stage, ms] : {std::pair{MosaicStage::SearchSampling, 210},
                             {MosaicStage::Search, 1830},
                             {MosaicStage::FinalPicture, 640}}) {
        EXPECT_FALSE(IsPreviewStage(stage));
        run += ElapsedPiece(stage, ms);
    }
    EXPECT_EQ(run, "ReadColor210  Render1830  Draw640");
}

TEST(ElapsedText, TheLabelsShowTheTotalInSeconds) {
    EXPECT_EQ(ElapsedTotalText(0), "Time Elapsed: 0.00 s");
    // 447 ms is 0.447 s, shown as 0.45, so the seconds are rounded, not cut.
    EXPECT_EQ(ElapsedTotalText(447), "Time Elapsed: 0.45 s");
    EXPECT_EQ(ElapsedTotalText(2680), "Time Elapsed: 2.68 s");
}
