#pragma once
// The road of a new mosaic: layout, cutting the working picture, sampling, the tile search and the
// final picture, as the wizard's preview and "Create Mosaic" run them. The headless create command
// takes the same road, so the same settings and seed give the same project.

#include "app/flow/WizardSettings.h"
#include "base/IoResult.h"
#include "base/Progress.h"
#include "engine/Improvement.h"
#include "output/DrawInputs.h"
#include "output/GroutChoice.h"

#include <QImage>

#include <functional>
#include <optional>

struct Session;
class TMosaicProject;

// The steps of a run, for progress reports and timings. Optimise and GroutColor run only when
// their option is on.
enum class MosaicStage {
    Layout,         // the cells laid out (or kept, when their layout still fits)
    Sampling,       // the working picture cut and every cell sampled
    PreviewDrawing, // the source colours drawn
    SearchSampling, // the cells sampled again right before the search
    Search,         // every cell given a tile
    Optimise,
    GroutColor,
    FinalPicture, // the mosaic drawn with the tile photos
};

// The step's name in progress reports: "Layout", "Sampling", "Preview drawing", "Sampling for
// the search", "Search", "Optimise", "Grout colour", "Final picture".
QString MosaicStageName(MosaicStage stage);

// What the options beyond the wizard's page did in a run.
struct ExtrasReport {
    std::optional<int> leftEmpty;                 // "Use my stock": cells the caps could not fill
    std::optional<ImprovementReport> improvement; // "Optimise"
    std::optional<GroutChoice> grout;             // the grout colour chosen from the picture
};

struct MosaicRunObserver {
    // A stage has ended after the given milliseconds.
    std::function<void(MosaicStage stage, qint64 milliseconds)> stageDone;
    // A ring cell found no tile.
    std::function<void()> beep;
    // The options beyond the wizard's page have done their work.
    std::function<void(const ExtrasReport& report)> extrasDone;
    // A line for the debug window: the steps of a preview and the sizes the working picture is
    // cut with.
    std::function<void(const QString& line)> debugLine;
};

// Cuts the source picture's crop into the working picture at half the mosaic's pixel size. Nothing
// while no source picture is loaded.
void MakeFullSize(Session& session, const MosaicRunObserver& observer = {});

// Lays out the cells of the session's project for its settings, cuts the working picture out of
// the source picture's crop and samples every cell, as the wizard's preview does. Cells whose
// layout still fits the settings (CellLayout.h) are kept with their priorities. The caller has
// applied the settings (ApplySizeSettings) and set the crop. Fails only when cancelled.
IoResult PreviewMosaic(Session& session, const Progress& progress = {},
                       const MosaicRunObserver& observer = {});

// Where the wizard's preview goes: the wizard's cell preview, the main window's view, nowhere.
enum class PreviewTarget { CellPreview = 0, MainView = 1, None = 3 };

// PreviewMosaic, then the project drawn in mode into picture at the cell plan's scale (cell
// preview) or the preview scale (main view), with screenScale device pixels per logical pixel;
// nothing is drawn for PreviewTarget::None. Cancelled, it leaves the session as it was.
IoResult PreviewAndDraw(Session& session, PreviewTarget target, int mode, QImage& picture,
                        const Progress& progress = {}, const MosaicRunObserver& observer = {},
                        double screenScale = 1);

// "Create Mosaic": makes every tile of the project library available, lays out and samples again
// when the settings have changed since the last preview (keeping cells whose layout still fits,
// with their priorities), samples every cell again, searches and draws the final picture into
// the session's mosaic picture. Refuses a mosaic too small to have a working picture before
// anything runs, and one over 8000 pixels before the search. The source picture and its crop are
// set by the caller. The extras of settings add to the run: the session's projectStock limits the
// search ("Use my stock" refuses a library without a stock); "Optimise" samples the cells again
// after the search (so that they hold the source colours, not the dithered ones) and runs the
// improvement pass; the automatic grout colour goes into the session's options before the picture
// is drawn. progress names each stage in its reports. A cancelled run leaves the session as it
// was before the run; a failed one leaves the project not rendered and the mosaic picture as it
// was.
IoResult CreateMosaic(Session& session, const WizardSettings& settings,
                      const Progress& progress = {}, const MosaicRunObserver& observer = {});

// The session's project rendered again with its own settings (size, pattern, options, grout) and
// its own working picture, whether it was created or opened, and with the library's enable flags
// as they are, so that tiles switched off (in the tile count list) are not offered to the search:
// the tile statistics' "Render Mosaic". The options beyond the wizard's page are off. Cancelled,
// it leaves the session as it was.
IoResult RecreateMosaic(Session& session, const Progress& progress = {},
                        const MosaicRunObserver& observer = {});

// The cells a search left without a tile, out of those it had to fill (enabled cells of a
// priority below "No Fill").
struct UnfilledCells {
    int empty = 0;
    int total = 0;
};
UnfilledCells CountUnfilledCells(const TMosaicProject& project);

// "312 of 1600 cells have no tile: ..." with the likely cause (the repeat limit, the repeat
// radius), when the session's last run left cells empty; nothing when every cell has a tile.
std::optional<QString> UnfilledCellsWarning(const Session& session);

// What a drawing of the session's project reads.
DrawInputs SessionDrawInputs(const Session& session);

// One view (a drawing mode) of the session's project at its working size, drawn into picture
// with screenScale device pixels per logical pixel.
IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const Progress& progress = {}, double screenScale = 1);
// The same at the scale of the wizard's cell plan (its cell preview and priority view), whose
// pointer positions hit-test cells at that scale.
IoResult DrawCellPlan(const Session& session, int mode, QImage& picture,
                      const Progress& progress = {}, double screenScale = 1);
