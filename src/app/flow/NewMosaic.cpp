#include "app/flow/NewMosaic.h"

#include "app/flow/Session.h"
#include "engine/Search.h"
#include "output/DrawModes.h"
#include "output/DrawTarget.h"
#include "output/ProjectPicture.h"

#include <QElapsedTimer>

namespace {

void makeFullSize(Session& session) {
    if (session.source.isEmpty()) return;
    QImage main = session.source.makeFullSize(session.project.cfg, session.mainImageScale);
    if (!main.isNull()) session.mainImage = std::move(main);
}

// Runs one stage, reporting its time when it ends.
template <typename Step>
auto timed(const MosaicRunObserver& observer, MosaicStage stage, Step&& step) {
    QElapsedTimer clock;
    clock.start();
    auto result = step();
    if (observer.stageDone) observer.stageDone(stage, clock.elapsed());
    return result;
}

} // namespace

QString MosaicStageName(MosaicStage stage) {
    switch (stage) {
    case MosaicStage::LayoutAndSampling:
        return QStringLiteral("Layout and sampling");
    case MosaicStage::Search:
        return QStringLiteral("Search");
    case MosaicStage::FinalPicture:
        return QStringLiteral("Final picture");
    }
    return {};
}

IoResult PreviewMosaic(Session& session, const Progress& progress) {
    TMosaicProject& project = session.project;
    project.Cell_Reset();
    makeFullSize(session);
    const bool sampled = project.Cell_ReadColorFromMI_2017(
                             session.mainImage, session.mainImageScale, progress.part(0, 90)) &&
                         project.AddonCell_ReadColorFromMI_2017(
                             session.mainImage, session.mainImageScale, progress.part(90, 100));
    if (!sampled) return IoResult::cancel();
    project.SizeChanged = false;
    return {};
}

IoResult CreateMosaic(Session& session, const WizardSettings& settings, const Progress& progress,
                      const MosaicRunObserver& observer) {
    TMosaicProject& project = session.project;
    if (MosaicTooSmall(project.cfg))
        return IoResult::failure(
            QStringLiteral("%1: the mosaic is too small, it needs at least %2 x %2 pixels.")
                .arg(MosaicSizeText(project.cfg))
                .arg(MosaicPixelMinimum));
    TTilelib& lib = session.projectLibrary;
    for (int t = 0; t < lib.usedSlots(); ++t) lib.ItemEnable[t] = true;
    const auto stage = [&progress](MosaicStage s, int from, int to) {
        return progress.part(from, to, MosaicStageName(s));
    };

    const IoResult laidOut = timed(observer, MosaicStage::LayoutAndSampling, [&] {
        return project.SizeChanged
                   ? PreviewMosaic(session, stage(MosaicStage::LayoutAndSampling, 0, 5))
                   : IoResult{};
    });
    if (!laidOut) return laidOut;
    if (MosaicTooBig(project.cfg))
        return IoResult::failure(
            QStringLiteral("Mosaic size too big. render will not create the mosaic"));

    // As the wizard's render-and-draw: a size update first, so the next run lays the cells out
    // again, then the search and the final drawing.
    ApplySizeSettings(settings, project);
    project.Rendered = false;
    const bool searched = timed(observer, MosaicStage::Search, [&] {
        const Progress searching = stage(MosaicStage::Search, 5, 20);
        session.options = settings.options;
        BuildShapeMasks(project.patterncfg, session.shapeMasks);
        lib.ZeroUsecount();
        project.cell_ClearTileID();
        makeFullSize(session);
        if (!project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale,
                                               searching.part(0, 10)))
            return false;
        SearchCallbacks callbacks{searching.part(10, 100), observer.beep};
        return TileSearch(project, lib, session.options, session.candidates, std::move(callbacks))
            .Search_withoptions();
    });
    if (!searched) return IoResult::cancel();
    project.Rendered = true;

    project.cfg.PreviewBMPsize = 8000;
    project.MainSize_Update();
    return timed(observer, MosaicStage::FinalPicture, [&] {
        QImage picture;
        IoResult drawn =
            DrawProjectView(session, dmFinal, picture, stage(MosaicStage::FinalPicture, 20, 100));
        if (drawn.cancelled)
            project.Rendered = false;
        else
            session.mosaicPicture = std::move(picture);
        return drawn;
    });
}

IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const Progress& progress) {
    const DrawInputs inputs{session.project,   session.projectLibrary, session.options,
                            session.mainImage, session.mainImageScale, session.shapeMasks,
                            DefaultIdTextSize};
    ImageTarget target;
    IoResult drawn = Draw_ToImage(inputs, mode, target, session.project.cfg.PreviewScale, progress);
    picture = std::move(target.bitmap());
    return drawn;
}
