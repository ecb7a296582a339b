/*
 * Tests two things. ApplyGroutColor stores the colour and turns off the source-picture background.
 * DrawFinalPicture, run on a thread of its own from the editor's draw inputs, gives the same
 * picture as a fresh main-view drawing, reports progress and honours a cancel request.
 */
#include "tools/GroutColor.h"

#include "tools/CreatedMosaic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(GroutColor, ApplyingSwitchesTheSourcePictureBackgroundOff) {
    TRenderOptions options = DefaultRenderOptions();
    options.MainImageBackground = true;
    ApplyGroutColor(options, 0xFF102030);
    EXPECT_EQ(options.GroutColor, 0xFF102030u);
    EXPECT_FALSE(options.MainImageBackground);
}

class FinalPictureTest : public ::testing::Test {
protected:
    // The drawing made on a thread of its own, as the program makes it.
    FinalDrawing drawOnWorker(const Progress& progress = {}) {
        FinalDrawing drawing;
        // The lambda captures drawing and progress by reference. join runs before the return, so
        // the result is complete and no reference outlives the call.
        std::thread worker([&] {
            drawing =
                DrawFinalPicture(m.editor->drawInputs(), m.editor->previewScale(), 1, progress);
        });
        worker.join();
        return drawing;
    }

    CreatedMosaic m;
};

TEST_F(FinalPictureTest, AWorkerDrawsWhatTheMainViewShowsWithTheNewGrout) {
    m.session->options.MainImageBackground = true;
    const QImage withSource = m.freshDrawing();
    ApplyGroutColor(m.session->options, 0xFF00FF00);
    const FinalDrawing d = drawOnWorker();
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.bitmap, m.freshDrawing());
    // withSource was drawn with MainImageBackground still on, so the picture drawn after the grout
    // change has to differ from it.
    EXPECT_NE(d.bitmap, withSource);
    EXPECT_EQ(d.size, QSizeF(m.view.size()));
    // 0xFF00FF00 is opaque green, so the top-left corner between round caps reads qRgb(0, 255, 0).
    EXPECT_EQ(d.bitmap.pixel(0, 0), qRgb(0, 255, 0)) << "the corner between caps shows the grout";
}

TEST_F(FinalPictureTest, ReportsProgressAndStopsWhenCancelled) {
    std::atomic<int> reports{0};
    CancelRequest cancel;
    // Cancel is requested before the drawing starts, so the first run reports cancelled. The
    // second run has no cancel request and succeeds. The count is atomic because the callback runs
    // on the worker thread.
    cancel.request();
    EXPECT_TRUE(
        drawOnWorker(Progress([&](int, const QString&) { ++reports; }, cancel)).result.cancelled);
    EXPECT_TRUE(drawOnWorker(Progress([&](int, const QString&) { ++reports; })).result);
    EXPECT_GT(reports.load(), 0);
}

} // namespace
