// verlanto create PICTURE --out FOLDER [options]: the road of a new mosaic without windows.

#include "app/cli/Catalogue.h"
#include "app/cli/CommandContext.h"
#include "app/cli/CreateOptions.h"
#include "app/cli/HeadlessCommands.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "engine/Random.h"
#include "pattern/PatternFile.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>

#include <memory>

namespace {

// The library the request names, or the first listed one.
std::optional<QString> chooseLibrary(const CreateRequest& request, const AppFolders& folders,
                                     QString& problem) {
    const Catalogue libraries = ListLibraries(folders);
    if (request.library.isEmpty()) {
        if (libraries.paths.isEmpty()) problem = QStringLiteral("No tile library was found.");
        if (libraries.paths.isEmpty()) return std::nullopt;
        return libraries.paths.first();
    }
    auto found =
        libraries.find(request.library, [](const QString& path) { return IsTileLibFolder(path); });
    if (!found) problem = QStringLiteral("Unknown tile library '%1'.").arg(request.library);
    return found;
}

// The pattern the request names, the third listed one, or none for the default pattern.
std::optional<QString> choosePattern(const CreateRequest& request, const AppFolders& folders,
                                     QString& problem) {
    const Catalogue patterns = ListPatterns(folders);
    if (request.pattern.isEmpty())
        return patterns.paths.size() > 2 ? std::optional(patterns.paths[2]) : std::nullopt;
    auto found = patterns.find(request.pattern, [](const QString& path) {
        return QFileInfo(path).isFile() &&
               path.endsWith(QLatin1String(".pat"), Qt::CaseInsensitive);
    });
    if (!found) problem = QStringLiteral("Unknown pattern '%1'.").arg(request.pattern);
    return found;
}

// Whether a project folder can be made at path: its parent is created and takes a file.
bool canWriteFolder(const QString& path) {
    const QFileInfo target(QFileInfo(path).absoluteFilePath());
    if (target.exists() && !target.isDir()) return false;
    if (!QDir().mkpath(target.path())) return false;
    QTemporaryFile probe(target.path() + QStringLiteral("/.verlanto-probe-XXXXXX"));
    return probe.open();
}

int runCreate(const CreateRequest& request, CommandContext& context, Session& session) {
    if (request.seed)
        SeedRandom(*request.seed);
    else
        SeedRandomFromClock();
    if (!context.prepareFolders()) return ExitCode::Failed;

    QString problem;
    const auto library = chooseLibrary(request, context.folders(), problem);
    if (!library) return context.fail(problem);
    const auto pattern = choosePattern(request, context.folders(), problem);
    if (!problem.isEmpty()) return context.fail(problem);
    if (IoResult loaded = session.projectLibrary.LoadTilelib(LibDataFile(*library)); !loaded)
        return context.fail(loaded.message);
    if (pattern) {
        const PatternLoadResult loaded = LoadPatternFile(*pattern, session.project.patterncfg);
        if (!loaded.ok) return context.fail(loaded.message);
    }
    if (IoResult loaded = session.source.load(request.picture); !loaded)
        return context.fail(loaded.message);
    else if (!loaded.message.isEmpty())
        context.progress().message(QStringLiteral("verlanto: warning: ") + loaded.message);

    ApplySizeSettings(request.settings, session.project);
    const TprojectCFG& cfg = session.project.cfg;
    if (MosaicTooBig(cfg))
        return context.fail(QStringLiteral("%1: a mosaic is limited to 8000x8000 pixels.")
                                .arg(MosaicSizeText(cfg)));
    if (request.crop) {
        if (!session.source.setCropInSourcePixels(*request.crop, cfg.WidthPx, cfg.HeightPx))
            return context.fail(
                QStringLiteral("--crop must be a rectangle inside the picture (%1 x %2 pixels).")
                    .arg(session.source.original().width())
                    .arg(session.source.original().height()));
    } else {
        session.source.autoCrop(cfg.WidthPx, cfg.HeightPx);
    }
    if (!canWriteFolder(request.outFolder))
        return context.fail(QStringLiteral("Cannot write the project folder %1.")
                                .arg(QDir::toNativeSeparators(request.outFolder)));

    MosaicRunObserver observer;
    observer.stageDone = [&context](MosaicStage stage, qint64 ms) {
        context.progress().message(QStringLiteral("%1: %2 ms").arg(MosaicStageName(stage)).arg(ms));
    };
    if (IoResult created =
            CreateMosaic(session, request.settings, context.progress().track(QString()), observer);
        !created)
        return context.fail(created.message);

    QElapsedTimer clock;
    clock.start();
    if (IoResult saved = SaveProjectTo(session, request.outFolder); !saved)
        return context.fail(saved.message);
    else if (!saved.message.isEmpty())
        context.progress().message(QStringLiteral("verlanto: warning: ") + saved.message);
    context.progress().message(QStringLiteral("Saving: %1 ms").arg(clock.elapsed()));
    CommandContext::print(QStringLiteral("Mosaic of %1 cells written to %2")
                              .arg(session.project.LaidOutCellCount())
                              .arg(QDir::toNativeSeparators(request.outFolder)));
    return ExitCode::Done;
}

} // namespace

int RunCreateCommand(const QStringList& arguments) {
    CommandContext context;
    const CreateParse parsed = ParseCreateArguments(arguments);
    if (const auto* help = std::get_if<HelpRequest>(&parsed)) {
        CommandContext::print(help->text);
        return ExitCode::Done;
    }
    if (const auto* problem = std::get_if<QString>(&parsed))
        return context.fail(*problem, ExitCode::BadArguments);
    // The session's objects are large; they live on the heap for the command's run.
    auto session = std::make_unique<Session>();
    return runCreate(std::get<CreateRequest>(parsed), context, *session);
}
