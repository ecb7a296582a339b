#pragma once
// The road of a new mosaic: size update, layout, cutting the working picture, sampling, the tile
// search and the final picture, as the wizard's "Create Mosaic" runs it.

#include "app/flow/WizardSettings.h"
#include "base/IoResult.h"
#include "base/Progress.h"

#include <QImage>

#include <functional>

struct Session;

// The steps of a run, for progress reports and timings.
enum class MosaicStage { LayoutAndSampling, Search, FinalPicture };

// The step's name in progress reports: "Layout and sampling", "Search", "Final picture".
QString MosaicStageName(MosaicStage stage);

struct MosaicRunObserver {
    // A stage has ended after the given milliseconds.
    std::function<void(MosaicStage stage, qint64 milliseconds)> stageDone;
    // A ring cell found no tile.
    std::function<void()> beep;
};

// The number text size of the number views while nothing else has set it.
constexpr float DefaultIdTextSize = 18;

// Lays out the cells of the session's project for settings, cuts the working picture out of the
// source picture's crop and samples every cell, as the wizard's preview does. The caller has
// applied the settings (ApplySizeSettings) and set the crop. Fails only when cancelled.
IoResult PreviewMosaic(Session& session, const Progress& progress = {});

// "Create Mosaic": makes every tile of the project library available, lays out and samples
// again, searches and draws the final picture into the session's mosaic picture. Refuses a mosaic
// too small to have a working picture before anything runs, and one over 8000 pixels before the
// search. The source picture and its crop are set by the caller.
// progress names each stage in its reports. A cancelled run leaves the project not rendered and
// the mosaic picture as it was, as a failed one does.
IoResult CreateMosaic(Session& session, const WizardSettings& settings,
                      const Progress& progress = {}, const MosaicRunObserver& observer = {});

// One view (a drawing mode) of the session's project at its working size, drawn into picture.
IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const Progress& progress = {});
