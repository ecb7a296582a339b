#pragma once
// Changing the grout colour of a drawn mosaic and drawing its final picture again off the
// user-interface thread.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"

#include <QImage>
#include <QSizeF>

#include <functional>
#include <mutex>
#include <thread>

// "Apply ": the gaps show colour from now on, also in a project drawn over the source picture.
void ApplyGroutColor(TRenderOptions& options, TAlphaColor colour);

// A final picture drawn at a scale for a view of a screen scale, as Draw_ToImage draws it.
struct FinalDrawing {
    QSizeF size;   // logical size
    QImage bitmap; // at the screen scale
    IoResult result;
};

// Draws the final picture of the project on a worker thread. While it runs the caller keeps the
// project, the library, the options and the pictures that inputs refers to unchanged.
class BackgroundDrawing {
public:
    BackgroundDrawing() = default;
    BackgroundDrawing(const BackgroundDrawing&) = delete;
    BackgroundDrawing& operator=(const BackgroundDrawing&) = delete;
    // Waits for a running drawing; cancel it through its progress first to end it early.
    ~BackgroundDrawing();

    // Starts drawing; done gets the drawing on the worker thread when it ends (result
    // IoResult::cancel() when progress was cancelled). False, starting nothing, while one runs.
    bool start(const DrawInputs& inputs, double scale, double screenScale, Progress progress,
               std::function<void(FinalDrawing)> done);
    bool running() const;
    // Waits until the drawing has ended and done has returned. Called from the thread that
    // starts drawings.
    void wait();

private:
    mutable std::mutex mutex_;
    bool running_ = false;
    std::thread worker_;
};
