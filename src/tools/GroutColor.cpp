#include "tools/GroutColor.h"

#include "output/DrawModes.h"
#include "output/DrawTarget.h"
#include "output/ProjectPicture.h"

void ApplyGroutColor(TRenderOptions& options, TAlphaColor colour) {
    options.GroutColor = colour;
    options.MainImageBackground = false;
}

BackgroundDrawing::~BackgroundDrawing() {
    wait();
}

bool BackgroundDrawing::start(const DrawInputs& inputs, double scale, double screenScale,
                              Progress progress, std::function<void(FinalDrawing)> done) {
    std::lock_guard lock(mutex_);
    if (running_) return false;
    if (worker_.joinable()) worker_.join();
    running_ = true;
    worker_ = std::thread([this, inputs, scale, screenScale, progress, done = std::move(done)] {
        ImageTarget target({}, screenScale);
        FinalDrawing drawing;
        drawing.result = Draw_ToImage(inputs, dmFinal, target, scale, progress);
        drawing.size = target.size();
        drawing.bitmap = std::move(target.bitmap());
        done(std::move(drawing));
        std::lock_guard finished(mutex_);
        running_ = false;
    });
    return true;
}

bool BackgroundDrawing::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void BackgroundDrawing::wait() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        worker = std::move(worker_);
    }
    if (worker.joinable()) worker.join();
}
