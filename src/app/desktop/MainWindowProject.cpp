// The main window's long work: the first showing (content, start screen, first project or
// picture), opening, drawing and saving projects, and closing while work runs.

#include "app/desktop/DebugWindow.h"
#include "app/desktop/MainView.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/Messages.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/PackageExtractWindow.h"
#include "app/desktop/ProjectWizardPort.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/desktop/StartScreen.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/ProjectFolderLock.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "app/shell/MainThumbnail.h"
#include "app/shell/OpenProjectView.h"
#include "app/startup/FirstPicture.h"
#include "app/startup/UnpackContent.h"
#include "output/DrawModes.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QTimer>

#include <memory>

// Runs before any command that uses parts_, because runCommand, runLongWork and the opening use
// its members without a check. The save window's request goes to SaveProjectTo, and the monitor's
// RePaint goes to MakeMainThumbnail.
void TForm1::attachParts(const MainWindowParts& parts) {
    parts_ = parts;
    connect(parts_.saveProject, &TfSaveProject::saveRequested, this, &TForm1::SaveProjectTo);
    connect(parts_.monitor, &Tfoverview::repaintRequested, this, &TForm1::MakeMainThumbnail);
    updateCommands();
}

// The name is kept until the packaged content is delivered; contentDelivered then opens it once
// and empties it.
void TForm1::setCommandLineProject(const QString& projectFile) {
    commandLineProject_ = projectFile;
}

bool TForm1::runLongWork(BackgroundWork::Job job, BackgroundWork::Listener listener,
                         std::function<void(const IoResult&)> done) {
    // Without a listener, the job's percentages move the main window's bar.
    if (!listener)
        listener = [this](int percent, const QString&) { ProgressBar_mainform->setValue(percent); };
    // The clock starts before work_.start, so the logged time spans the whole job up to its end
    // callback.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return work_.start(
        std::move(job), std::move(listener),
        [this, done = std::move(done), clock](const IoResult& result) {
            // Resets the bar to 0..100 at 0, which also ends the moving bar that SaveProjectTo
            // sets.
            ProgressBar_mainform->setRange(0, 100);
            ProgressBar_mainform->setValue(0);
            const QString outcome = result ? QStringLiteral("Done") : result.message;
            parts_.debug->addLine(
                QStringLiteral("%1 (%2 ms)").arg(outcome, QString::number(clock->elapsed())));
            // The caller's callback runs before the modal error box opens. A cancelled job gets no
            // box.
            if (done) done(result);
            if (!result && !result.cancelled) ShowError(this, result.message);
            emit workDone(result.ok);
        });
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the content delivery.
    if (firstShown_) return;
    firstShown_ = true;
    // After the window has been painted once.
    QTimer::singleShot(0, this, &TForm1::firstShowing);
}

void TForm1::firstShowing() {
    parts_.debug->addLine(QStringLiteral("Delivering the packaged content"));
    runLongWork(
        [this](const Progress& progress) {
            // The package start and finish reach the unzipper window through work_.post. Each
            // entry's progress goes through progress to the listener below, which shows the
            // percent and the line.
            UnpackObserver observer;
            observer.packageStarted = [this](const QString& label) {
                work_.post([this, label] { parts_.unzipper->startPackage(label); });
            };
            observer.entryProgress = progress;
            observer.packageFinished = [this] {
                work_.post([this] { parts_.unzipper->finishPackage(); });
            };
            return UnpackContent(folders_, observer);
        },
        [this](int percent, const QString& line) {
            parts_.unzipper->OnZipProgressEvent(percent, line);
        },
        [this](const IoResult& result) { contentDelivered(result); });
}

void TForm1::contentDelivered(const IoResult& result) {
    // Only a successful delivery shows the start screen and a first project or picture;
    // firstShowingDone is emitted either way.
    if (result) {
        parts_.startScreen->present();
        if (!commandLineProject_.isEmpty()) {
            // std::exchange empties the name as it is opened, so it is opened only once.
            OpenProject(std::exchange(commandLineProject_, QString()));
        } else if (!firstPictureDone_ && wizard_) {
            if (!wizard_->isReady()) wizard_->NPA_Init();
            wizard_->loadFirstPicture(RandomPackagedPicture());
        }
        firstPictureDone_ = true;
    }
    emit firstShowingDone();
}

bool TForm1::OpenProject(const QString& projectFile) {
    // While other work runs, nothing starts and the result is false; dropEvent uses this to decide
    // whether to accept the drop.
    if (busy()) return false;
    parts_.debug->addLine(QStringLiteral("Open Project %1").arg(projectFile));
    parts_.monitor->startOpening();
    // view and scored are shared between the job, which fills them, and the end callback, which
    // reads them.
    auto view = std::make_shared<OpenedView>();
    auto scored = std::make_shared<ScoreResult>();
    return runLongWork(
        [this, projectFile, view, scored, scale = mainformScreenScale()](const Progress& progress) {
            // The scores take a small part of the time of an opening.
            IoResult opened =
                OpenProjectView(session_, projectFile, scale, *view, progress.part(0, 95));
            // Scoring runs only after a successful opening, and its own success is kept in
            // scored->result, apart from the opening's result.
            if (opened) *scored = ScoreSession(session_, progress.part(95, 100));
            return opened;
        },
        [bar = parts_.monitor->progressBar()](int percent, const QString&) {
            bar->setValue(percent);
        },
        [this, projectFile, view, scored](const IoResult& result) {
            projectOpened(projectFile, *view, result);
            // projectOpened drops the earlier scores first, so the new ones shown here are not
            // cleared.
            if (result && scored->result) showScore(scored->score);
        });
}

void TForm1::projectOpened(const QString& projectFile, const OpenedView& view,
                           const IoResult& result) {
    // The error box comes from runLongWork; here the monitor is only hidden.
    if (!result) {
        parts_.monitor->hide();
        return;
    }
    session_.mosaicPicture = view.picture;
    Image1->setPicture(view.picture);
    fitToWindow();
    // dmFinal is not the heat map, so the legend is hidden and the final-view button is checked.
    showLegendFor(dmFinal);
    markViewMode(dmFinal);
    dropScore(); // the scores shown belong to the mosaic before
    session_.mainThumbnail = view.thumbnail;
    parts_.monitor->showThumbnail(view.thumbnail);
    // The opened project's options become the ones the windows show and edit.
    RenderOptions = session_.options;
    projectChanged(projectFile);
    setProjectModified(false);
    emit projectReplaced();
}

bool TForm1::ShowViewMode(int mode) {
    // The job draws into this shared image, and the end callback reads it.
    auto picture = std::make_shared<QImage>();
    return runLongWork(
        [this, mode, picture, scale = mainformScreenScale()](const Progress& progress) {
            return DrawProjectView(session_, mode, *picture, progress, scale);
        },
        {},
        [this, picture, mode](const IoResult& result) {
            // A cancelled drawing leaves the view as it was.
            if (result.cancelled) return;
            // A failed drawing shows as far as it went, as the view does while it draws.
            session_.mosaicPicture = *picture;
            Image1->setPicture(*picture);
            // Through the connection made in groupViewModeButtons, this checks the matching view
            // button.
            emit viewModeShown(mode);
        });
}

void TForm1::MakeMainThumbnail() {
    // The thumbnail is made from the picture the view shows now, kept in the session and shown in
    // the monitor.
    session_.mainThumbnail = ::MakeMainThumbnail(Image1->picture());
    parts_.monitor->showThumbnail(session_.mainThumbnail);
}

bool TForm1::SaveProjectTo(const QString& folder) {
    parts_.debug->addLine(QStringLiteral("Save Project %1").arg(folder));
    const bool started = runLongWork(
        // The save window asked the user before it offered a folder that is not empty.
        [this, folder](const Progress&) {
            // Another program writing the folder now is named, not overwritten.
            const ProjectFolderLock lock(folder);
            // Without the lock, the save fails with the lock's problem, which runLongWork's error
            // box shows.
            if (!lock.held()) return IoResult::failure(lock.problem());
            return ::SaveProjectTo(session_, folder, ExistingFolder::Replace);
        },
        {},
        [this, folder](const IoResult& result) {
            if (!result) return;
            // The saved project is folder's Mosaic.Prj, so the folder itself becomes the window
            // title and the recent entry.
            projectChanged(QDir(folder).filePath(QStringLiteral("Mosaic.Prj")));
            setProjectModified(false);
            emit projectWritten();
            // Saved, but something is left to tidy (an old copy that could not be removed).
            if (!result.message.isEmpty()) ShowInformation(this, result.message);
        });
    // runLongWork's end callback restores the 0..100 range.
    if (started) ProgressBar_mainform->setRange(0, 0); // saving reports no steps: a moving bar
    return started;
}

void TForm1::projectChanged(const QString& projectFile) {
    // The title comes from the project's folder: C:/Work/Tiles/Mosaic.Prj gives C:/Work/Tiles.
    setWindowTitle(MainWindowTitle(QFileInfo(projectFile).absolutePath()));
    DesktopSettings::addRecentProject(projectFile);
}

void TForm1::setProjectModified(bool modified) {
    // Qt marks the title as modified only where the title holds the [*] placeholder.
    setWindowModified(modified);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A false release check keeps the window open and the work running.
    if (mayReleaseProject_ && !mayReleaseProject_()) {
        event->ignore();
        return;
    }
    // A drawing or an unpacking stops at its next step and leaves things as they were; a save
    // is finished first.
    work_.cancelAndWait();
    QMainWindow::closeEvent(event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when no work runs and the drop holds a project file.
    if (!busy() && !DroppedProjectFile(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString file = DroppedProjectFile(event->mimeData()->urls());
    // The drop is accepted only once the opening has started. With no file, a refused release, or
    // busy work, it is left unaccepted.
    if (file.isEmpty() || (mayReleaseProject_ && !mayReleaseProject_())) return;
    if (OpenProject(file)) event->acceptProposedAction();
}
