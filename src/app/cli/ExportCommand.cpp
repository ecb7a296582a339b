// verlanto export PROJECT workplan|stats|xlsx|cards|robot --out PATH: opens a saved project as the
// desktop's open flow does and writes one production output, the same files its window writes.

#include "app/cli/CommandContext.h"
#include "app/cli/ExportOptions.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SavedProject.h"
#include "app/cli/SimpleCommand.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "app/startup/AppFolders.h"
#include "app/startup/ProgramSettings.h"
#include "base/MakeFolder.h"
#include "engine/Random.h"
#include "output/DrawModes.h"
#include "output/assembly/GuideCardOutput.h"
#include "output/assembly/RobotCodeFile.h"
#include "output/assembly/TileCountWorkbook.h"
#include "output/assembly/TileListImages.h"
#include "output/assembly/WorkPlanPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>

#include <memory>

namespace {

// The mosaic picture that a project folder may hold; mainViewPicture prefers it to drawing the
// picture again.
const QString MosaicPictureFileName = QStringLiteral("MosaicPicture.jpg");

// Progress of one output under one step name; the outputs' own item texts would start a new line
// per item.
Progress stepProgress(ProgressReporter& reporter, const QString& step) {
    // The callback ignores each item text and reports every percent under the one step name. It
    // holds the reporter by reference, so the Progress must not outlive the reporter.
    return Progress(
        [&reporter, step](int percent, const QString&) { reporter.update(step, percent); });
}

// out itself when it is no folder; inside the folder out, defaultName. A name without an
// extension takes `extension`, as the save dialogs do.
QString outputFile(const QString& out, const QString& defaultName, const QString& extension) {
    // If out is a folder "plans", the result is "plans/TileCountList.jpg"; "list" becomes
    // "list.jpg"; "list.png" is kept as it is.
    if (QFileInfo(out).isDir()) return QDir(out).filePath(defaultName);
    if (QFileInfo(out).suffix().isEmpty()) return out + QLatin1Char('.') + extension;
    return out;
}

// ExitCode::Done when the export may write file: it is none of the files the export reads, and an
// existing file is of kind unless --force was given.
int checkOutput(CommandContext& context, const ExportRequest& r, const QString& file,
                OutputKind kind) {
    QStringList inputs = ProjectInputs(r.project);
    // The feeder table joins the files that the export reads only when --feeder named a file.
    if (!r.feederFile.isEmpty()) inputs << r.feederFile;
    return CheckOutputFile(context, file, kind, inputs, r.force);
}

// Bundles the session's drawing state with a text size; the work plan passes its font size.
DrawInputs drawInputs(const Session& s, float textSize) {
    return {s.project,        s.projectLibrary, s.options, s.mainImage,
            s.mainImageScale, s.shapeMasks,     textSize};
}

// The main view's picture as the desktop shows it after opening: the saved mosaic picture, or
// the final picture drawn again where the folder has none.
IoResult mainViewPicture(const Session& session, const QString& projectFolder,
                         ProgressReporter& reporter, QImage& picture) {
    // A missing or unreadable file gives a null image, and the final picture is then drawn into
    // picture instead.
    picture = QImageReader(QDir(projectFolder).filePath(MosaicPictureFileName)).read();
    if (!picture.isNull()) return {};
    return DrawProjectView(session, dmFinal, picture,
                           stepProgress(reporter, QStringLiteral("Final picture")));
}

// The table in file, or the one kept in the program's settings.
FeederTable feederTable(const QString& file, IoResult& problem) {
    // Without a file, the table comes from the program settings, which are found from the folder
    // of the running executable.
    if (file.isEmpty())
        return LoadFeederTable(
            *OpenProgramSettings(ResolveAppFolders(QCoreApplication::applicationDirPath())));
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly | QIODevice::Text)) {
        problem = IoResult::failure(QStringLiteral("Cannot read the feeder table %1: %2")
                                        .arg(QDir::toNativeSeparators(file), text.errorString()));
        return {};
    }
    auto parsed = ParseFeederTable(QString::fromUtf8(text.readAll()));
    // On a parse error, problem is set and an empty table is returned; the caller must test
    // problem before using the table.
    if (auto* message = std::get_if<QString>(&parsed)) problem = IoResult::failure(*message);
    return std::holds_alternative<FeederTable>(parsed) ? std::get<FeederTable>(parsed)
                                                       : FeederTable{};
}

int writeWorkPlan(CommandContext& context, const Session& session, const ExportRequest& r) {
    // The plan settings come from the request's plan options together with the project's
    // configuration; they give the page grid and the font size.
    const TPlanSettings settings = Workplan_UpdateSettings(r.plan, session.project.cfg);
    const DrawInputs inputs = drawInputs(session, settings.FontSize);
    // r.out is always a folder here and is created first, for one page or for all of them.
    if (IoResult made = MakeFolder(r.out); !made) return context.fail(made.message);
    const Progress progress = stepProgress(context.progress(), QStringLiteral("Work plan pages"));
    if (r.page) {
        // A page beyond the plan is clamped to the last page rather than refused.
        const PageIndex page = ClampToLastPage(settings, *r.page);
        if (IoResult written =
                WriteWorkPlanPage(inputs, settings, r.plan.fillTileColor, page, r.out, progress);
            !written)
            return context.fail(written.message);
        context.progress().finish();
        CommandContext::print(
            QStringLiteral("Work plan page written to %1")
                .arg(QDir::toNativeSeparators(QDir(r.out).filePath(WorkPlanPageFileName(page)))));
        return ExitCode::Done;
    }
    if (IoResult written =
            WriteWorkPlanPages(inputs, settings, r.plan.fillTileColor, r.out, progress);
        !written)
        return context.fail(written.message);
    context.progress().finish();
    // The count printed is PagesH times PagesV, e.g. 3 across and 2 down gives 6.
    CommandContext::print(QStringLiteral("%1 work plan pages written to %2")
                              .arg(settings.PagesH * settings.PagesV)
                              .arg(QDir::toNativeSeparators(r.out)));
    return ExitCode::Done;
}

int writeStats(CommandContext& context, const Session& session, const ExportRequest& r) {
    const QString chosen =
        outputFile(r.out, QStringLiteral("TileCountList.jpg"), QStringLiteral("jpg"));
    // Every picture name is checked before any picture is written, so a refused name leaves no
    // partial set behind.
    for (int block = 0; block < TileListImageCount(session.projectLibrary); ++block)
        if (int code =
                checkOutput(context, r, TileListImageName(chosen, block), OutputKind::Picture);
            code != ExitCode::Done)
            return code;
    // Only the folder that holds the chosen file is created; out itself may be a file name.
    if (IoResult made = MakeFolder(QFileInfo(chosen).absolutePath()); !made)
        return context.fail(made.message);
    if (IoResult written = WriteTileListImages(
            session.project, session.projectLibrary, chosen,
            stepProgress(context.progress(), QStringLiteral("Tile list pictures")),
            &session.projectStock);
        !written)
        return context.fail(written.message);
    context.progress().finish();
    CommandContext::print(QStringLiteral("%1 tile list pictures written as %2")
                              .arg(TileListImageCount(session.projectLibrary))
                              .arg(QDir::toNativeSeparators(TileListImageName(chosen, 0))));
    return ExitCode::Done;
}

int writeWorkbook(CommandContext& context, const Session& session, const ExportRequest& r) {
    // Unlike the tile list, the workbook is one file, so one check covers it.
    const QString file = outputFile(r.out, TileCountWorkbookName, QStringLiteral("xlsx"));
    if (int code = checkOutput(context, r, file, OutputKind::Workbook); code != ExitCode::Done)
        return code;
    if (IoResult made = MakeFolder(QFileInfo(file).absolutePath()); !made)
        return context.fail(made.message);
    if (IoResult written = WriteTileCountWorkbook(session.project, session.projectLibrary, file,
                                                  &session.projectStock);
        !written)
        return context.fail(written.message);
    CommandContext::print(
        QStringLiteral("Tile counts written to %1").arg(QDir::toNativeSeparators(file)));
    return ExitCode::Done;
}

int writeCards(CommandContext& context, const Session& session, const ExportRequest& r) {
    const QString projectFolder = QFileInfo(r.project).absolutePath();
    QImage view;
    // The overview card's thumbnail comes from the picture that the desktop would show after
    // opening the project.
    if (IoResult drawn = mainViewPicture(session, projectFolder, context.progress(), view); !drawn)
        return context.fail(drawn.message);
    const CardOverview overview = MakeCardOverview(
        MakeMainThumbnail(view, view.deviceIndependentSize()), session.project.cfg);
    // Without --seed the generator is seeded from the clock, so only a given seed repeats the
    // cards exactly.
    if (r.seed)
        SeedRandom(*r.seed);
    else
        SeedRandomFromClock();
    // An empty --out writes to the guide card folder beside the project file.
    const QString folder = r.out.isEmpty() ? GuideCardFolder(projectFolder) : r.out;
    const GuideCardRun run =
        WriteGuideCards(session.project, session.projectLibrary, overview, r.cards, folder,
                        stepProgress(context.progress(), QStringLiteral("Guide cards")));
    if (!run.result) return context.fail(run.result.message);
    context.progress().finish();
    // The count printed is what WriteGuideCards reports as written.
    CommandContext::print(QStringLiteral("%1 guide cards written to %2")
                              .arg(run.written)
                              .arg(QDir::toNativeSeparators(folder)));
    return ExitCode::Done;
}

int writeRobotCode(CommandContext& context, const Session& session, const ExportRequest& r) {
    IoResult problem;
    const FeederTable feeders = feederTable(r.feederFile, problem);
    // A feeder table that cannot be read or parsed ends with BadArguments, since it comes from the
    // command line or the settings.
    if (!problem) return context.fail(problem.message, ExitCode::BadArguments);
    const Progress progress = stepProgress(context.progress(), QStringLiteral("Robot code"));
    // With --page, one file named after the page's coordinates is written; without it, every page
    // goes into the folder r.out.
    if (r.page) {
        const QString file =
            outputFile(r.out, RobotCodeName(r.page->x, r.page->y) + QStringLiteral(".txt"),
                       QStringLiteral("txt"));
        if (int code = checkOutput(context, r, file, OutputKind::Text); code != ExitCode::Done)
            return code;
        if (IoResult made = MakeFolder(QFileInfo(file).absolutePath()); !made)
            return context.fail(made.message);
        const QStringList code =
            RobotPageProgram(session.project, session.projectLibrary, feeders, r.robot, progress);
        if (IoResult saved = SaveRobotCode(code, file); !saved) return context.fail(saved.message);
        context.progress().finish();
        CommandContext::print(QStringLiteral("%1 written to %2")
                                  .arg(RobotLinesText(code), QDir::toNativeSeparators(file)));
        return ExitCode::Done;
    }
    if (IoResult made = MakeFolder(r.out); !made) return context.fail(made.message);
    if (IoResult written = WriteAllRobotPages(session.project, session.projectLibrary, feeders,
                                              r.robot, r.out, progress);
        !written)
        return context.fail(written.message);
    context.progress().finish();
    // The file count is worked out again from the configuration and robot options: across times
    // down, e.g. 2 by 3 gives 6.
    const RobotPageCount pages = RobotPages(session.project.cfg, r.robot);
    CommandContext::print(QStringLiteral("%1 robot code files written to %2")
                              .arg(pages.across * pages.down)
                              .arg(QDir::toNativeSeparators(r.out)));
    return ExitCode::Done;
}

} // namespace

// Parses the arguments, builds the request, opens the project, refuses a mosaic that has not been
// rendered, and hands over to one writer; each step returns its exit code as soon as it fails.
int RunExportCommand(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(
        QStringLiteral("export"),
        QStringLiteral("Writes a production output of a saved project: the work plan pages "
                       "(workplan), the tile count list as pictures (stats) or as a spreadsheet "
                       "(xlsx), the guide cards (cards) or the robot code (robot)."));
    AddExportOptions(command.parser);
    // Exactly two positional arguments are accepted: the project and the kind of output.
    command.parse(arguments, context, 2, 2);
    if (command.exitCode) return *command.exitCode;
    const auto read = ReadExportRequest(command.parser);
    if (const auto* problem = std::get_if<QString>(&read))
        return context.fail(*problem, ExitCode::BadArguments);
    const ExportRequest& request = std::get<ExportRequest>(read);

    auto session = std::make_unique<Session>();
    if (int code = OpenProjectForCommand(context, *session, request.project);
        code != ExitCode::Done)
        return code;
    // Every output needs the search's result, so an unrendered project is refused before anything
    // is written.
    if (!session->project.cfg.searchDone)
        return context.fail(QStringLiteral("Mosaic project not rendered yet!"));
    switch (request.kind) {
    case ExportKind::WorkPlan:
        return writeWorkPlan(context, *session, request);
    case ExportKind::Stats:
        return writeStats(context, *session, request);
    case ExportKind::Workbook:
        return writeWorkbook(context, *session, request);
    case ExportKind::Cards:
        return writeCards(context, *session, request);
    case ExportKind::Robot:
        return writeRobotCode(context, *session, request);
    }
    // Reached only if kind holds a value that none of the cases handles.
    return ExitCode::Failed;
}
