/*
 * Runs the wizard's preview and mosaic creation on a Session. The steps are laying cells out,
 * sampling colours from the full-size main image, the tile search, the optional optimise and grout
 * stages, and drawing. Each stage is timed through the observer's stageDone, and one Progress is
 * split into parts so the reports run from 0 to 100 across all stages. PreviewAndDraw,
 * CreateMosaic and RecreateMosaic snapshot the session and restore it only when the result is
 * cancelled. Cells are laid out again only when CellLayoutKey differs from session.laidOut.
 */
#include "app/flow/NewMosaic.h"

#include "app/flow/Session.h"
#include "app/flow/SessionSnapshot.h"
#include "base/CountText.h"
#include "engine/Search.h"
#include "output/DrawModes.h"
#include "output/DrawTarget.h"
#include "output/ProjectPicture.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

// Runs one stage, reporting its time when it ends.
template <typename Step>
auto timed(const MosaicRunObserver& observer, MosaicStage stage, Step&& step) {
    QElapsedTimer clock;
    clock.start();
    auto result = step();
    // The time is reported whatever the step returned, cancelled or not; the caller checks the
    // result afterwards.
    if (observer.stageDone) observer.stageDone(stage, clock.elapsed());
    return result;
}

void debugLine(const MosaicRunObserver& observer, const QString& line) {
    // Every observer hook is optional; a missing one is skipped.
    if (observer.debugLine) observer.debugLine(line);
}

// Lays the cells out unless their layout still fits the settings.
void layOut(Session& session) {
    const CellLayoutKey key = CellLayoutOf(session.project);
    // The first call finds no laidOut and always lays out; after that, an equal key keeps the
    // cells and the priorities painted on them.
    if (session.laidOut && *session.laidOut == key) return;
    session.project.Cell_Reset();
    session.laidOut = key;
}

IoResult drawAt(const Session& session, int mode, double scale, QImage& picture,
                const Progress& progress, double screenScale) {
    // The bitmap is moved into picture whatever Draw_ToImage returned, so a cancelled drawing
    // still replaces picture.
    ImageTarget target({}, screenScale);
    IoResult drawn = Draw_ToImage(SessionDrawInputs(session), mode, target, scale, progress);
    picture = std::move(target.bitmap());
    return drawn;
}

// Runs run with the session put back as it was when it is cancelled.
template <typename Run> IoResult keptWhenCancelled(Session& session, Run&& run) {
    // Taken before run starts; a failure keeps what the run changed, and only a cancelled result
    // puts the session back.
    const SessionSnapshot before(session);
    IoResult result = run();
    if (result.cancelled) before.restore(session);
    return result;
}

} // namespace

QString MosaicStageName(MosaicStage stage) {
    switch (stage) {
    case MosaicStage::Layout:
        return QStringLiteral("Layout");
    case MosaicStage::Sampling:
        return QStringLiteral("Sampling");
    case MosaicStage::PreviewDrawing:
        return QStringLiteral("Preview drawing");
    case MosaicStage::SearchSampling:
        return QStringLiteral("Sampling for the search");
    case MosaicStage::Search:
        return QStringLiteral("Search");
    case MosaicStage::Optimise:
        return QStringLiteral("Optimise");
    case MosaicStage::GroutColor:
        return QStringLiteral("Grout colour");
    case MosaicStage::FinalPicture:
        return QStringLiteral("Final picture");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

void MakeFullSize(Session& session, const MosaicRunObserver& observer) {
    const SourcePicture& source = session.source;
    // Without a source picture, mainImage keeps whatever it held before.
    if (source.isEmpty()) return;
    const auto number = [](double v) { return QString::number(v, 'g', 15); };
    debugLine(observer, QStringLiteral("mi_org_wd") + number(source.original().width()));
    debugLine(observer, QStringLiteral("mi_Zoom_wd") + number(source.zoomSize().width()));
    debugLine(observer, QStringLiteral("mainformScreenScale") + number(source.screenScale()));
    debugLine(observer,
              QStringLiteral("mproject.cfg.WidthPx") + number(session.project.cfg.WidthPx));
    QImage main = source.makeFullSize(session.project.cfg, session.mainImageScale);
    // A null result from makeFullSize leaves the previous mainImage in place.
    if (!main.isNull()) session.mainImage = std::move(main);
}

IoResult PreviewMosaic(Session& session, const Progress& progress,
                       const MosaicRunObserver& observer) {
    TMosaicProject& project = session.project;
    timed(observer, MosaicStage::Layout, [&] {
        layOut(session);
        // Layout cannot fail or be cancelled; the true exists only so timed has a result to
        // return.
        return true;
    });
    debugLine(observer, QStringLiteral("NPA_Cell_Reset"));
    const bool sampled = timed(observer, MosaicStage::Sampling, [&] {
        MakeFullSize(session, observer);
        debugLine(observer, QStringLiteral("MakeFullSize"));
        // Sampling owns this whole Progress: the cells take 0-90 % of it and the Addon cells
        // 90-100 %. && skips the second pass once the first returns false.
        const Progress sampling = progress.part(0, 100, MosaicStageName(MosaicStage::Sampling));
        return project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                 sampling.part(0, 90)) &&
               project.AddonCell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                      sampling.part(90, 100));
    });
    if (!sampled) return IoResult::cancel();
    debugLine(observer, QStringLiteral("NPA_ReadColor2 done"));
    // Cleared only after both passes succeed, which tells the colour range chart and a later
    // Create Mosaic that the cells hold the current colours.
    project.SizeChanged = false;
    return {};
}

IoResult PreviewAndDraw(Session& session, PreviewTarget target, int mode, QImage& picture,
                        const Progress& progress, const MosaicRunObserver& observer,
                        double screenScale) {
    return keptWhenCancelled(session, [&] {
        const bool drawing = target != PreviewTarget::None;
        // With a drawing target the preview takes the first half of the progress and drawing the
        // second; the 90 % point of sampling then shows as 45 %.
        if (IoResult r = PreviewMosaic(session, progress.part(0, drawing ? 50 : 100), observer); !r)
            return r;
        IoResult drawn = timed(observer, MosaicStage::PreviewDrawing, [&] {
            // With no target the stage still reports a time but draws nothing, and picture is left
            // unchanged.
            if (!drawing) return IoResult{};
            const TprojectCFG& cfg = session.project.cfg;
            const double scale =
                target == PreviewTarget::CellPreview ? cfg.CellPlanScale : cfg.PreviewScale;
            return drawAt(session, mode, scale, picture,
                          progress.part(50, 100, MosaicStageName(MosaicStage::PreviewDrawing)),
                          screenScale);
        });
        debugLine(observer, QStringLiteral("NPA_Drawed"));
        return drawn;
    });
}

namespace {

// Where a run's working picture comes from: cut again out of the source picture's crop (a new
// mosaic), or the one the project has (rendering the project again).
enum class WorkingPicture { CutFromSource, Kept };

IoResult runCreation(Session& session, const WizardSettings& settings, WorkingPicture working,
                     const Progress& progress, const MosaicRunObserver& observer) {
    TMosaicProject& project = session.project;
    // Checked before anything changes, so this failure leaves the session untouched.
    if (MosaicTooSmall(project.cfg))
        return IoResult::failure(
            QStringLiteral("%1: the mosaic is too small, it needs at least %2 x %2 pixels.")
                .arg(MosaicSizeText(project.cfg))
                .arg(MosaicPixelMinimum));
    TTilelib& lib = session.projectLibrary;
    const ExtraOptions& extras = settings.extras;
    // Fails before any layout or sampling when useStock is on but the library has no stock
    // recorded.
    if (extras.useStock && !session.projectStock.known())
        return IoResult::failure(
            QStringLiteral("The tile library has no stock of caps recorded (see verlanto "
                           "library stock)."));
    // Progress stretches: layout, search, the optional stages, the final picture.
    const int searchEnd = 20;
    // With both optional stages on, the search ends at 20, optimise at 30 and grout at 35, and the
    // final picture takes 35-100; with neither, the final picture takes 20-100.
    const int optimiseEnd = extras.optimise ? 30 : searchEnd;
    const int groutEnd = extras.groutAuto ? optimiseEnd + 5 : optimiseEnd;
    const auto stage = [&progress](MosaicStage s, int from, int to) {
        return progress.part(from, to, MosaicStageName(s));
    };

    // A new mosaic lays out and samples again in 0-5 % only when SizeChanged is set; a kept
    // working picture never takes this path.
    if (working == WorkingPicture::CutFromSource && project.SizeChanged) {
        if (IoResult r = PreviewMosaic(session, stage(MosaicStage::Layout, 0, 5), observer); !r)
            return r;
    }
    // Checked only after that preview, and since keptWhenCancelled restores only cancelled runs,
    // this failure keeps what the preview changed.
    if (MosaicTooBig(project.cfg))
        return IoResult::failure(
            QStringLiteral("Mosaic size too big. render will not create the mosaic"));

    // As the wizard's render-and-draw: a size update first, then the search and the final
    // drawing. The layout stays for the next run as long as it fits the settings.
    ApplySizeSettings(settings, project);
    // A kept picture had no preview, so the layout is checked here, after ApplySizeSettings has
    // updated the sizes.
    if (working == WorkingPicture::Kept) layOut(session);
    project.Rendered = false;
    const MatchSpace space = extras.matchLab ? MatchSpace::Lab : MatchSpace::Rgb;
    const std::vector<std::int32_t> stock = extras.useStock
                                                ? session.projectStock.counts(lib.usedSlots())
                                                : std::vector<std::int32_t>{};
    ExtrasReport report;
    // The search stretch (5 % to searchEnd) is shared: sampling takes its first 10 % (cells 0-8,
    // Addon cells 8-10) and the search the remaining 90 %.
    const Progress searching = stage(MosaicStage::Search, 5, searchEnd);
    const bool sampled = timed(observer, MosaicStage::SearchSampling, [&] {
        // The wizard's options go into the session before anything else, so the search and the
        // later drawing use them; use counts and tile IDs are cleared so that the search starts
        // from an empty mosaic.
        session.options = settings.options;
        BuildShapeMasks(project.patterncfg, session.shapeMasks);
        lib.ZeroUsecount();
        project.cell_ClearTileID();
        if (working == WorkingPicture::CutFromSource) MakeFullSize(session, observer);
        // Ring cells are sampled too: a kept layout may have seen the crop change since.
        return project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                 searching.part(0, 8)) &&
               project.AddonCell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                      searching.part(8, 10));
    });
    if (!sampled) return IoResult::cancel();
    const bool searched = timed(observer, MosaicStage::Search, [&] {
        SearchCallbacks callbacks{searching.part(10, 100), observer.beep};
        TileSearch search(project, lib, session.options, session.candidates, std::move(callbacks),
                          space);
        search.setStock(stock);
        return search.Search_withoptions();
    });
    if (!searched) return IoResult::cancel();
    // Only with a stock can cells be left without a tile, so only then are they counted for the
    // report.
    if (extras.useStock) report.leftEmpty = CountUnfilledCells(project).empty;

    if (extras.optimise) {
        const bool improved = timed(observer, MosaicStage::Optimise, [&] {
            const Progress optimising = stage(MosaicStage::Optimise, searchEnd, optimiseEnd);
            // Colours are read again before optimising; a cancelled read, like a cancelled
            // improvement, cancels the whole run.
            if (!project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                   optimising.part(0, 10)) ||
                !project.AddonCell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                                        optimising.part(10, 20)))
                return false;
            report.improvement = ImproveMosaic(project, lib, session.options, stock, space,
                                               optimising.part(20, 100));
            return !report.improvement->cancelled;
        });
        if (!improved) return IoResult::cancel();
    }
    if (extras.groutAuto) {
        report.grout = timed(observer, MosaicStage::GroutColor, [&] {
            return BestGroutColor(SessionDrawInputs(session),
                                  stage(MosaicStage::GroutColor, optimiseEnd, groutEnd));
        });
        // BestGroutColor reports no cancel flag, so cancellation is read from the progress; when
        // it gives no colour, the session's grout colour stays.
        if (progress.cancelled()) return IoResult::cancel();
        if (report.grout) session.options.GroutColor = report.grout->colour;
    }
    // Called even when neither optional stage ran, with an empty report apart from leftEmpty.
    if (observer.extrasDone) observer.extrasDone(report);
    project.Rendered = true;

    // Set before MainSize_Update and the final drawing; a cancelled drawing leaves mosaicPicture
    // as it was, and the snapshot puts back the rest.
    project.cfg.PreviewBMPsize = 8000;
    project.MainSize_Update();
    return timed(observer, MosaicStage::FinalPicture, [&] {
        QImage picture;
        IoResult drawn = DrawProjectView(session, dmFinal, picture,
                                         stage(MosaicStage::FinalPicture, groutEnd, 100));
        if (!drawn.cancelled) session.mosaicPicture = std::move(picture);
        return drawn;
    });
}

} // namespace

IoResult CreateMosaic(Session& session, const WizardSettings& settings, const Progress& progress,
                      const MosaicRunObserver& observer) {
    return keptWhenCancelled(session, [&] {
        TTilelib& lib = session.projectLibrary;
        // Every used slot is enabled again before a new mosaic, so a slot disabled earlier takes
        // part.
        for (int t = 0; t < lib.usedSlots(); ++t) lib.ItemEnable[t] = true;
        return runCreation(session, settings, WorkingPicture::CutFromSource, progress, observer);
    });
}

IoResult RecreateMosaic(Session& session, const Progress& progress,
                        const MosaicRunObserver& observer) {
    return keptWhenCancelled(session, [&] {
        // Settings are rebuilt from the project and the session's options, and the working picture
        // is kept, so cells are laid out again only when the layout no longer fits.
        return runCreation(session, SettingsOfProject(session.project, session.options),
                           WorkingPicture::Kept, progress, observer);
    });
}

UnfilledCells CountUnfilledCells(const TMosaicProject& project) {
    UnfilledCells cells;
    project.forEachCell([&cells](const TCell& cell) {
        // Disabled cells and cells at PriorityNoFill or above are not counted at all; of the rest,
        // a negative TileID counts as empty.
        if (!cell.enable || cell.PriLevel >= PriorityNoFill) return;
        ++cells.total;
        if (cell.TileID < 0) ++cells.empty;
    });
    return cells;
}

std::optional<QString> UnfilledCellsWarning(const Session& session) {
    const UnfilledCells cells = CountUnfilledCells(session.project);
    if (cells.empty == 0) return std::nullopt;
    const TRenderOptions& o = session.options;
    // A negative library Count is taken as 0 tiles.
    const qint64 tiles = std::max(session.projectLibrary.Count, 0);
    QString cause;
    // The repeat limit is blamed only when it cannot cover every cell: RepeatMax 3 with 100 tiles
    // allows 300 placements, so 400 cells blame it. The qint64 product cannot overflow int.
    if (o.RepeatMaxOn && qint64(o.RepeatMax) * tiles < cells.total)
        cause = QStringLiteral("the repeat limit lets each of the %1 fill at most %2 (%3 %4); "
                               "raise it, switch it off or use a larger library.")
                    .arg(CountText(tiles, "tile", "tiles"))
                    .arg(CountText(o.RepeatMax, "cell", "cells"))
                    .arg(QLatin1String(Row(WizardSetting::RepeatMax).caption))
                    .arg(o.RepeatMax);
    else if (o.RepeatRadiusOn)
        cause = QStringLiteral("the repeat radius keeps every tile away from them (%1 %2); "
                               "lower it or switch it off.")
                    .arg(QLatin1String(Row(WizardSetting::RepeatRadius).caption))
                    .arg(o.RepeatRadius);
    else
        cause = QStringLiteral("no tile of the library could be placed there.");
    // The verb follows the empty count: one empty cell "has", more "have".
    return QStringLiteral("%1 of %2 %3 no tile: %4")
        .arg(cells.empty)
        .arg(CountText(cells.total, "cell", "cells"))
        .arg(cells.empty == 1 ? QStringLiteral("has") : QStringLiteral("have"))
        .arg(cause);
}

DrawInputs SessionDrawInputs(const Session& session) {
    return {session.project,        session.projectLibrary, session.options,   session.mainImage,
            session.mainImageScale, session.shapeMasks,     session.idTextSize};
}

// The two drawing helpers differ only in the config scale they pass to drawAt.
IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const Progress& progress, double screenScale) {
    return drawAt(session, mode, session.project.cfg.PreviewScale, picture, progress, screenScale);
}

IoResult DrawCellPlan(const Session& session, int mode, QImage& picture, const Progress& progress,
                      double screenScale) {
    return drawAt(session, mode, session.project.cfg.CellPlanScale, picture, progress, screenScale);
}
