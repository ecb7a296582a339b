#pragma once
// The road of a new mosaic: size update, layout, cutting the working picture, sampling, the tile
// search and the final picture, as the wizard's "Create Mosaic" runs it.

#include "app/flow/WizardSettings.h"
#include "base/IoResult.h"

#include <QImage>

#include <functional>

struct Session;

// The steps of a run, for progress reports and timings.
enum class MosaicStage { LayoutAndSampling, Search, FinalPicture };

struct MosaicRunObserver {
    // Progress within a stage, 0 to 100.
    std::function<void(MosaicStage stage, int percent)> progress;
    // A stage has ended after the given milliseconds.
    std::function<void(MosaicStage stage, qint64 milliseconds)> stageDone;
    // A ring cell found no tile.
    std::function<void()> beep;
};

// The number text size of the number views while nothing else has set it.
constexpr float DefaultIdTextSize = 18;

// Lays out the cells of the session's project for settings, cuts the working picture out of the
// source picture's crop and samples every cell, as the wizard's preview does. The caller has
// applied the settings (ApplySizeSettings) and set the crop.
void PreviewMosaic(Session& session);

// "Create Mosaic": makes every tile of the project library available, lays out and samples
// again, searches and draws the final picture into the session's mosaic picture. Refuses a mosaic
// over 8000 pixels before the search. The source picture and its crop are set by the caller.
IoResult CreateMosaic(Session& session, const WizardSettings& settings,
                      const MosaicRunObserver& observer = {});

// One view (a drawing mode) of the session's project at its working size, drawn into picture.
IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const std::function<void(int)>& progress = {});
