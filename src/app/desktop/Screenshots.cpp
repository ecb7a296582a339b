/*
 * Runs the program offscreen in a temporary home and writes PNG pictures of its windows.
 * RunScreenshots creates the user folders and builds the desktop, which registers its window
 * stages on a ScreenshotTour. It shows the main window until its first showing ends, then writes
 * and opens a sample project and waits for that work. Two windows are pictured midway through
 * their progress bars by captureMidway; the others are staged and pictured by captureAll at the
 * end, and the written files are listed on standard output.
 */
#include "app/desktop/Screenshots.h"

#include "app/desktop/Desktop.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/PackageExtractWindow.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "app/shell/ProductTexts.h"
#include "app/startup/ProgramSettings.h"
#include "app/startup/UnpackContent.h"
#include "engine/Random.h"
#include "pattern/PatternFile.h"
#include "resources/PackagedResources.h"
#include "tilelib/TileLibFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The sample the main window shows: the coffee picture as a mosaic of the packaged caps on the
// wizard's default pattern, 45 x 30 caps of 20 pixels.
IoResult createSampleProject(const AppFolders& folders, const QString& projectFolder) {
    auto session = std::make_unique<Session>();
    const QString library = JoinPath(folders.userTilelibs, PackagedContent::Library);
    // Each step returns the first failing result unchanged, so the caller reports its message.
    if (IoResult loaded = session->projectLibrary.LoadTilelib(LibDataFile(library)); !loaded)
        return loaded;
    QStringList names, patterns;
    ListPatternFiles(folders.builtinPatterns, folders.userPatterns, names, patterns);
    // The third pattern is used only when more than two exist; otherwise the project's pattern
    // stays as the session created it.
    if (patterns.size() > 2) LoadPatternFile(patterns[2], session->project.patterncfg);
    RegisterPackagedResources();
    if (IoResult loaded = session->source.load(PackagedResource::Picture(2)); !loaded)
        return loaded;
    WizardSettings settings;
    settings.grid.columns = 45;
    settings.grid.rows = 30;
    settings.capSize = 20;
    ApplySizeSettings(settings, session->project);
    // The crop reads the pixel size only after ApplySizeSettings has applied the 45 x 30 grid and
    // 20-pixel caps.
    session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    if (IoResult created = CreateMosaic(*session, settings); !created) return created;
    return SaveProjectTo(*session, projectFolder);
}

// Pictures window once, the first time its progress bar reaches percent while ready() holds.
void captureMidway(ScreenshotTour& tour, QWidget* window, const char* bar, int percent,
                   const QString& name, std::function<bool()> ready) {
    auto* progress = window->findChild<QProgressBar*>(QLatin1String(bar));
    // The flag is shared by every copy of the lambda, so value changes after the first picture do
    // nothing, though the connection itself stays.
    auto done = std::make_shared<bool>(false);
    QObject::connect(progress, &QProgressBar::valueChanged, window,
                     [&tour, window, percent, name, ready, done](int value) {
                         if (*done || value < percent || !ready()) return;
                         *done = true;
                         tour.capture(window, name);
                     });
}

template <typename Signal> void waitFor(const TForm1* sender, Signal signal) {
    // Returns only after sender emits signal once the connection is made; an earlier emission is
    // missed, which is why StageViewMode checks busy() first.
    QEventLoop loop;
    QObject::connect(sender, signal, &loop, &QEventLoop::quit);
    loop.exec();
}

// The tour has nobody to answer a message box: each one is written to standard error and closed.
void closeMessageBoxes(QObject* owner) {
    // The timer belongs to owner and stops with it; every 100 ms it looks only at the active modal
    // widget, so a modal window that is not a QMessageBox stays open.
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "%s\n", qPrintable(box->text()));
            box->reject();
        }
    });
    timer->start(100);
}

// The offscreen platform's notices about what it cannot do (raise a window, size hints) are no
// news here; what goes wrong with the tour is reported by the tour itself.
void keepCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Everything else is dropped unless a debug variable is set in the environment.
    if (type == QtCriticalMsg || type == QtFatalMsg || qEnvironmentVariableIsSet("VERLANTO_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int fail(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

} // namespace

ScreenshotTour::ScreenshotTour(QString outFolder) : outFolder_(std::move(outFolder)) {}

void ScreenshotTour::add(const QString& name, std::function<QWidget*()> stage) {
    stages_.emplace_back(name, std::move(stage));
}

bool ScreenshotTour::capture(QWidget* window, const QString& name) {
    QApplication::processEvents(); // layouts and pending repaints settle first
    const QString file = QDir(outFolder_).filePath(name + QStringLiteral(".png"));
    if (!window->grab().save(file)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir::toNativeSeparators(file)));
        return false;
    }
    written_ << file;
    return true;
}

bool ScreenshotTour::captureAll(const QWidget* mainWindow) {
    bool ok = true;
    for (const auto& [name, stage] : stages_) {
        QWidget* window = stage();
        // capture runs before the && so one failed picture does not skip the later ones, while ok
        // stays false.
        ok = capture(window, name) && ok;
        if (window != mainWindow) window->hide();
    }
    return ok;
}

void StageViewMode(TForm1& main, MainCommand view) {
    // The sample project's scores, as a creation in the wizard shows them.
    const ScoreResult scored = ScoreSession(main.session());
    // A failed scoring passes no score at all.
    main.showCreatedMosaic(scored.result ? std::optional(scored.score) : std::nullopt);
    main.findChild<QTabWidget*>(QStringLiteral("TabControl1"))->setCurrentIndex(1);
    main.runCommand(view);
    // Waiting only while busy avoids blocking forever on a workDone that has already been emitted.
    if (main.busy()) waitFor(&main, &TForm1::workDone);
}

int RunScreenshots(int argc, char* argv[]) {
    // A platform set by the caller is kept; the handler is installed before QApplication exists so
    // the platform's start-up notices are filtered too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepCriticalMessages);
    QApplication app(argc, argv);
    SetUpProgramSettings(ProductTexts::Version);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes a picture of every window, named by its class, into FOLDER."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("screenshots"), QStringLiteral("The command."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The folder to write."),
                                 QStringLiteral("folder"));
    parser.addOption(out);
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "--out FOLDER is required.\n");
        // A missing --out exits with 2; every other failure exits with 1 through fail.
        return 2;
    }
    const QString outFolder = QFileInfo(parser.value(out)).absoluteFilePath();
    if (!QDir().mkpath(outFolder)) return fail(QStringLiteral("Cannot create %1").arg(outFolder));

    // A fresh home: the packaged content is delivered as on a first start, and the user's own
    // folders and settings stay untouched.
    QTemporaryDir home;
    if (!home.isValid()) return fail(home.errorString());
    // SetUpProgramSettings runs again once the home variable points into the temporary folder, so
    // the settings resolve under it; the folder is removed when home goes out of scope.
    qputenv(HomeVariable, home.path().toLocal8Bit());
    SetUpProgramSettings(ProductTexts::Version);
    // A fixed seed, so each run starts from the same random state.
    SeedRandom(1);
    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath());
    if (IoResult made = CreateUserFolders(folders); !made) return fail(made.message);

    Desktop desktop(folders);
    TForm1& main = desktop.mainWindow();
    closeMessageBoxes(&main);
    ScreenshotTour tour(outFolder);
    desktop.addScreenshots(tour);

    Tfunzipper* unzipper = main.parts().unzipper;
    // Hooked before main.show() so progress during the first showing is not missed; the picture is
    // taken at 50 % only while the library package is the one being unpacked.
    captureMidway(tour, unzipper, "ProgressBar1", 50, unzipper->objectName(), [unzipper] {
        return unzipper->findChild<QLabel*>(QStringLiteral("Label_file"))->text() ==
               QLatin1String(PackagedContent::Library);
    });
    main.show();
    waitFor(&main, &TForm1::firstShowingDone);

    const QString project = QDir(folders.userProjects).filePath(QStringLiteral("Sample"));
    if (IoResult made = createSampleProject(folders, project); !made) return fail(made.message);
    Tfoverview* monitor = main.parts().monitor;
    // Hooked before OpenProject so the monitor is pictured at 40 % while the sample project opens.
    captureMidway(tour, monitor, "Overview_pbar1", 40,
                  monitor->objectName() + QStringLiteral("-opening"), [] { return true; });
    if (!main.OpenProject(QDir(project).filePath(QStringLiteral("Mosaic.Prj"))))
        return fail(QStringLiteral("The sample project could not be opened."));
    waitFor(&main, &TForm1::workDone);

    // The staged windows are pictured only now, with the sample project open and its work done.
    const bool ok = tour.captureAll(&main);
    QTextStream lines(stdout);
    for (const QString& file : tour.written()) lines << QDir::toNativeSeparators(file) << Qt::endl;
    return ok ? 0 : 1;
}
