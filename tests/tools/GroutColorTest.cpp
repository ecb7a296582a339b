#include "tools/GroutColor.h"

#include "output/DrawModes.h"
#include "tools/CreatedMosaic.h"

#include <gtest/gtest.h>

#include <future>

namespace {

TEST(GroutColor, ApplyingSwitchesTheSourcePictureBackgroundOff) {
    TRenderOptions options = DefaultRenderOptions();
    options.MainImageBackground = true;
    ApplyGroutColor(options, 0xFF102030);
    EXPECT_EQ(options.GroutColor, 0xFF102030u);
    EXPECT_FALSE(options.MainImageBackground);
}

class BackgroundDrawingTest : public ::testing::Test {
protected:
    // Starts a drawing and waits for what it hands over.
    FinalDrawing draw(const Progress& progress = {}) {
        std::promise<FinalDrawing> promise;
        EXPECT_TRUE(drawing.start(m.editor->drawInputs(), m.editor->previewScale(), 1, progress,
                                  [&](FinalDrawing d) { promise.set_value(std::move(d)); }));
        FinalDrawing result = promise.get_future().get();
        drawing.wait();
        return result;
    }

    CreatedMosaic m;
    BackgroundDrawing drawing;
};

TEST_F(BackgroundDrawingTest, DrawsWhatTheUserInterfaceThreadWouldDraw) {
    m.session->options.MainImageBackground = true;
    const QImage withSource = m.freshDrawing();
    ApplyGroutColor(m.session->options, 0xFF00FF00);
    const FinalDrawing d = draw();
    ASSERT_TRUE(d.result);
    EXPECT_EQ(d.bitmap, m.freshDrawing());
    EXPECT_NE(d.bitmap, withSource);
    EXPECT_EQ(d.size, QSizeF(m.view.size()));
    EXPECT_EQ(d.bitmap.pixel(0, 0), qRgb(0, 255, 0)) << "the corner between caps shows the grout";
    EXPECT_FALSE(drawing.running());
}

TEST_F(BackgroundDrawingTest, ReportsProgressAndStopsWhenCancelled) {
    std::atomic<int> reports{0};
    CancelRequest cancel;
    cancel.request();
    const FinalDrawing d = draw(Progress([&](int, const QString&) { ++reports; }, cancel));
    EXPECT_TRUE(d.result.cancelled);

    const FinalDrawing full = draw(Progress([&](int, const QString&) { ++reports; }));
    EXPECT_TRUE(full.result);
    EXPECT_GT(reports.load(), 0);
}

TEST_F(BackgroundDrawingTest, OneDrawingAtATime) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
    ASSERT_TRUE(drawing.start(m.editor->drawInputs(), 1, 1, {}, [&](FinalDrawing) {
        released.wait();
        finished.set_value();
    }));
    EXPECT_TRUE(drawing.running());
    EXPECT_FALSE(drawing.start(m.editor->drawInputs(), 1, 1, {}, [](FinalDrawing) {}));
    release.set_value();
    finished.get_future().wait();
    drawing.wait();
    EXPECT_FALSE(drawing.running());
}

} // namespace
