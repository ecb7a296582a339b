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

std::function<void(int)> stageProgress(const MosaicRunObserver& observer, MosaicStage stage) {
    if (!observer.progress) return {};
    return [&observer, stage](int percent) { observer.progress(stage, percent); };
}

} // namespace

void PreviewMosaic(Session& session) {
    TMosaicProject& project = session.project;
    project.Cell_Reset();
    makeFullSize(session);
    project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale);
    project.AddonCell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale);
    project.SizeChanged = false;
}

IoResult CreateMosaic(Session& session, const WizardSettings& settings,
                      const MosaicRunObserver& observer) {
    TMosaicProject& project = session.project;
    TTilelib& lib = session.projectLibrary;
    for (int t = 0; t < lib.usedSlots(); ++t) lib.ItemEnable[t] = true;

    timed(observer, MosaicStage::LayoutAndSampling, [&] {
        if (project.SizeChanged) PreviewMosaic(session);
        return 0;
    });
    if (MosaicTooBig(project.cfg))
        return IoResult::failure(
            QStringLiteral("Mosaic size too big. render will not create the mosaic"));

    // As the wizard's render-and-draw: a size update first, so the next run lays the cells out
    // again, then the search and the final drawing.
    ApplySizeSettings(settings, project);
    timed(observer, MosaicStage::Search, [&] {
        session.options = settings.options;
        BuildShapeMasks(project.patterncfg, session.shapeMasks);
        lib.ZeroUsecount();
        project.cell_ClearTileID();
        makeFullSize(session);
        project.Cell_ReadColorFromMI_2017(session.mainImage, session.mainImageScale);
        SearchCallbacks callbacks{stageProgress(observer, MosaicStage::Search), observer.beep};
        TileSearch(project, lib, session.options, session.candidates, std::move(callbacks))
            .Search_withoptions();
        project.Rendered = true;
        return 0;
    });

    project.cfg.PreviewBMPsize = 8000;
    project.MainSize_Update();
    return timed(observer, MosaicStage::FinalPicture, [&] {
        return DrawProjectView(session, dmFinal, session.mosaicPicture,
                               stageProgress(observer, MosaicStage::FinalPicture));
    });
}

IoResult DrawProjectView(const Session& session, int mode, QImage& picture,
                         const std::function<void(int)>& progress) {
    const DrawInputs inputs{session.project,   session.projectLibrary, session.options,
                            session.mainImage, session.mainImageScale, session.shapeMasks,
                            DefaultIdTextSize};
    ImageTarget target;
    IoResult drawn = Draw_ToImage(inputs, mode, target, session.project.cfg.PreviewScale, progress);
    picture = std::move(target.bitmap());
    return drawn;
}
