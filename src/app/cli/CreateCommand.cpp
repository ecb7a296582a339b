// verlanto create PICTURE --out FOLDER [options]: the road of a new mosaic without windows.

#include "app/cli/CommandContext.h"
#include "app/cli/CreateOptions.h"
#include "app/cli/HeadlessCommands.h"
#include "app/flow/Catalogue.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/ProjectFolderLock.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "base/SettingRow.h"
#include "engine/Random.h"
#include "output/OutputFolder.h"
#include "pattern/PatternFile.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QElapsedTimer>

#include <memory>

namespace {

// A crop coordinate to a hundredth of a pixel: "31.26", "20".
QString shortNumber(double value) {
    return DecimalText(value, 2);
}

// Loads the library, the pattern and the picture the request names into the session.
int loadInputs(const CreateRequest& request, CommandContext& context, Session& session) {
    // A library or pattern that cannot be found is a bad argument (exit code 2), while a failing
    // load is exit code 1.
    const CatalogueChoice library = ChooseLibrary(context.folders(), request.library);
    if (!library.found()) return context.fail(library.problem, ExitCode::BadArguments);
    const CatalogueChoice pattern = ChoosePattern(context.folders(), request.pattern);
    if (!pattern.found()) return context.fail(pattern.problem, ExitCode::BadArguments);
    if (IoResult loaded = session.projectLibrary.LoadTilelib(LibDataFile(library.path)); !loaded)
        return context.fail(loaded.message);
    // An empty library is refused here with a hint naming the command that adds photographs; a
    // Count of zero or less counts as empty.
    if (session.projectLibrary.Count <= 0)
        return context.fail(QStringLiteral("The tile library %1 has no tiles: add photographs "
                                           "with verlanto library add %1 PHOTO...")
                                .arg(QDir::toNativeSeparators(library.path)));
    if (IoResult stock = session.projectStock.load(library.path); !stock)
        return context.fail(stock.message);
    // An empty pattern path loads no pattern file and leaves the project's pattern settings as
    // they are.
    if (!pattern.path.isEmpty()) {
        const PatternLoadResult loaded = LoadPatternFile(pattern.path, session.project.patterncfg);
        if (!loaded.ok) return context.fail(loaded.message);
    }
    // A picture that loads with a message still goes on; the message is shown as a warning.
    if (IoResult loaded = session.source.load(request.picture); !loaded)
        return context.fail(loaded.message);
    else if (!loaded.message.isEmpty())
        context.progress().message(QStringLiteral("verlanto: warning: ") + loaded.message);
    return ExitCode::Done;
}

// Sizes the mosaic (rows from the aspect when asked) and places the crop frame.
int sizeAndCrop(CreateRequest& request, CommandContext& context, Session& session) {
    // Rows come from the crop's size when a crop is given, else from the whole picture. A zero
    // width or height leaves the requested rows unchanged.
    if (request.rowsFromAspect) {
        const QSize picture = session.source.original().size();
        const double width = request.crop ? request.crop->width() : picture.width();
        const double height = request.crop ? request.crop->height() : picture.height();
        if (width > 0 && height > 0)
            request.settings.grid.rows =
                RowsKeepingAspect(request.settings, session.project, width, height);
    }
    // Size settings are applied once the rows are settled, so the pixel size read from cfg below
    // reflects them.
    ApplySizeSettings(request.settings, session.project);
    const TprojectCFG& cfg = session.project.cfg;
    // The limit is checked on the applied configuration, before any crop is placed.
    if (MosaicTooBig(cfg))
        return context.fail(
            QStringLiteral("%1: a mosaic is limited to 8000x8000 pixels.").arg(MosaicSizeText(cfg)),
            ExitCode::BadArguments);
    if (!request.crop) {
        // The automatic crop is made in the wizard's crop view, as the wizard makes it.
        session.source.setView(CropViewSize, 1.0);
        session.source.autoCrop(cfg.WidthPx, cfg.HeightPx);
        return ExitCode::Done;
    }
    // A crop given in source pixels is refused when setCropInSourcePixels rejects it; the message
    // states the picture's size in pixels.
    if (!session.source.setCropInSourcePixels(*request.crop, cfg.WidthPx, cfg.HeightPx))
        return context.fail(
            QStringLiteral("--crop must be a rectangle inside the picture (%1 x %2 pixels).")
                .arg(session.source.original().width())
                .arg(session.source.original().height()),
            ExitCode::BadArguments);
    return ExitCode::Done;
}

// Refuses a folder the project cannot go into: a file, a folder of other things (unless forced),
// a place that cannot be written.
int checkOutFolder(const CreateRequest& request, CommandContext& context) {
    // Native separators are used only in the messages; the inspection gets the path as given.
    const QString folder = QDir::toNativeSeparators(request.outFolder);
    switch (InspectProjectFolder(request.outFolder)) {
    case ProjectFolderState::NotFolder:
        return context.fail(QStringLiteral("%1 is a file, not a folder.").arg(folder));
    case ProjectFolderState::Other:
        // With --force, a folder holding other things goes on to the write check.
        if (!request.force)
            return context.fail(QStringLiteral("The folder %1 is not empty and holds no project: "
                                               "choose another folder or add --force.")
                                    .arg(folder));
        break;
    default:
        break;
    }
    if (!CanWriteFolder(request.outFolder))
        return context.fail(QStringLiteral("Cannot write the project folder %1.").arg(folder));
    return ExitCode::Done;
}

int runCreate(CreateRequest& request, CommandContext& context, Session& session) {
    std::uint64_t seed = 0;
    // A given seed is used as is and not printed; otherwise a seed taken from the clock is printed
    // with the results.
    if (request.seed)
        SeedRandom(seed = *request.seed);
    else
        seed = SeedRandomFromClock();
    // Each step below returns Done to go on, or the exit code to stop with.
    if (!context.prepareFolders()) return ExitCode::Failed;
    if (int code = loadInputs(request, context, session); code != ExitCode::Done) return code;
    if (int code = sizeAndCrop(request, context, session); code != ExitCode::Done) return code;
    // The project folder is locked from here to the end, so that a second run into it waits; it
    // is checked again once locked, as the run that held it may have changed it.
    if (int code = checkOutFolder(request, context); code != ExitCode::Done) return code;
    const ProjectFolderLock lock(request.outFolder, CommandContext::lockWait(),
                                 context.lockWaiting(request.outFolder));
    if (!lock.held()) return context.fail(lock.problem());
    if (int code = checkOutFolder(request, context); code != ExitCode::Done) return code;

    MosaicRunObserver observer;
    // Each finished stage's time in milliseconds becomes a note on the progress reporter.
    observer.stageDone = [&context](MosaicStage stage, qint64 ms) {
        context.progress().note(QStringLiteral("%1: %2 ms").arg(MosaicStageName(stage)).arg(ms));
    };
    QStringList results;
    // The extras report's lines are kept and printed ahead of the score lines at the end.
    observer.extrasDone = [&results](const ExtrasReport& report) { results = ExtrasLines(report); };
    if (IoResult created =
            CreateMosaic(session, request.settings, context.progress().track(QString()), observer);
        !created)
        return context.fail(created.message);
    // The unfilled-cells warning is shown only when this run did not use stock.
    if (const auto warning = UnfilledCellsWarning(session);
        warning && !request.settings.extras.useStock)
        context.progress().message(QStringLiteral("verlanto: warning: ") + *warning);

    QElapsedTimer clock;
    clock.start();
    const ExistingFolder existing =
        request.force ? ExistingFolder::Replace : ExistingFolder::ProjectOnly;
    if (IoResult saved = SaveProjectTo(session, request.outFolder, existing); !saved)
        return context.fail(saved.message);
    else if (!saved.message.isEmpty())
        context.progress().message(QStringLiteral("verlanto: warning: ") + saved.message);
    // The timer is started just before SaveProjectTo, so the note measures saving alone.
    context.progress().note(QStringLiteral("Saving: %1 ms").arg(clock.elapsed()));

    const TprojectCFG& cfg = session.project.cfg;
    // The count is of laid-out cells, with Hcc printed before Vcc in the size.
    CommandContext::print(
        QStringLiteral("Mosaic of %1 cells (%2 x %3, %4) written to %5")
            .arg(session.project.LaidOutCellCount())
            .arg(cfg.Hcc)
            .arg(cfg.Vcc)
            .arg(MosaicSizeText(cfg), QDir::toNativeSeparators(request.outFolder)));
    // The crop is printed in source pixels with up to two decimals, left, top, right, bottom, e.g.
    // "Crop: 0,31.26,1920,1111.5".
    const TRectF crop = session.source.cropInSourcePixels();
    CommandContext::print(QStringLiteral("Crop: %1,%2,%3,%4")
                              .arg(shortNumber(crop.Left), shortNumber(crop.Top),
                                   shortNumber(crop.Right), shortNumber(crop.Bottom)));
    if (!request.seed) CommandContext::print(QStringLiteral("Seed: %1").arg(seed));
    // Scoring runs after the project is saved and its lines are printed, so a scoring failure
    // fails the command with the project already written.
    const ScoreResult scored =
        ScoreSession(session, context.progress().track(QStringLiteral("Scoring")));
    context.progress().finish();
    if (!scored.result) return context.fail(scored.result.message);
    for (const QString& line : results + ScoreLines(scored.score)) CommandContext::print(line);
    return ExitCode::Done;
}

} // namespace

int RunCreateCommand(const QStringList& arguments) {
    CommandContext context;
    CreateParse parsed = ParseCreateArguments(arguments);
    // Parsing yields a help text, a problem or a request: help exits 0 and a problem exits 2.
    if (const auto* help = std::get_if<HelpRequest>(&parsed)) {
        CommandContext::print(help->text);
        return ExitCode::Done;
    }
    if (const auto* problem = std::get_if<QString>(&parsed))
        return context.fail(*problem, ExitCode::BadArguments);
    CreateRequest& request = std::get<CreateRequest>(parsed);
    context.progress().setQuiet(request.quiet);
    // The session's objects are large; they live on the heap for the command's run.
    auto session = std::make_unique<Session>();
    return runCreate(request, context, *session);
}
