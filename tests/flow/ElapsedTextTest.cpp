#include "app/flow/ElapsedText.h"

#include <gtest/gtest.h>

TEST(ElapsedText, APreviewAndARunReadAsTheirLabels) {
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
