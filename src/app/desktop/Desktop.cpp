#include "app/desktop/Desktop.h"

#include "app/content/DlcServer.h"
#include "app/desktop/AboutWindow.h"
#include "app/desktop/DebugWindow.h"
#include "app/desktop/MainView.h"
#include "app/desktop/MainViewTarget.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/Messages.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/OpenWithDesktop.h"
#include "app/desktop/PackageExtractWindow.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/desktop/Screenshots.h"
#include "app/desktop/StartScreen.h"
#include "app/desktop/TfDlcManager.h"
#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/Session.h"
#include "app/shell/ProductTexts.h"
#include "app/startup/CommandLine.h"
#include "app/startup/ProgramSettings.h"
#include "engine/Random.h"
#include "output/DrawModes.h"
#include "output/ui/OutputScreenshots.h"
#include "output/ui/OutputWindows.h"
#include "tilelib/ui/LibraryScreenshots.h"
#include "tilelib/ui/LibraryWindows.h"
#include "tools/ui/EditTools.h"
#include "tools/ui/TfTilePicker.h"
#include "tools/ui/ToolScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

namespace {

// A content list of two packages in the content folder, unless one is there: the downloader's
// typical state for the screenshots, without a server.
void StageSampleDlcList(const AppFolders& folders) {
    QFile list(QDir(folders.content).filePath(QString::fromLatin1(DlcFiles::List)));
    if (list.exists() || !list.open(QIODevice::WriteOnly)) return;
    list.write("[Main]\nver=3\nCount=2\n"
               "[Item0]\nname=Bottle Caps 2021\ncontent=CapsLib2021.zip\nsize=1048576\n"
               "target=Tilelibs\n"
               "[Item1]\nname=Pattern Pack 2\ncontent=Patterns2.zip\nsize=65536\n"
               "target=Patterns\n");
}

// Asks Save / Discard / Cancel about changes not saved; true on Discard. Save starts saving and
// keeps the project, so the user closes or replaces it once it is saved.
bool MayDropUnsavedChanges(TForm1& owner) {
    switch (AskAboutUnsavedEdits(&owner)) {
    case QMessageBox::Discard:
        return true;
    case QMessageBox::Save:
        owner.runCommand(MainCommand::SaveProject);
        return false;
    default:
        return false;
    }
}

} // namespace

Desktop::Desktop(const AppFolders& folders) : session_(std::make_unique<Session>()) {
    const WebAddresses web = DesktopSettings::webAddresses();
    main_ = std::make_unique<TForm1>(*session_, folders, web);
    // The windows the main window owns, in start-up order: after the main window come the
    // new-library window and the library browser, then the save-project window, the tile picker,
    // the guide card window, the image viewer, the robot code window, the grout colour window, the
    // tile pen, the project information window, the about window, the start screen, the tile
    // statistics window, the project wizard, the work plan window, the library editor, the colour
    // range viewer, the debug window, the package extraction window and the monitor window.
    TForm1* owner = main_.get();
    LibraryWork libraryWork;
    libraryWork.run = [owner](LibraryWork::Job job, LibraryWork::Listener listener,
                              LibraryWork::Done done) {
        return owner->runLongWork(std::move(job), std::move(listener), std::move(done));
    };
    libraryWork.cancel = [owner] { owner->work().requestCancel(); };
    libraries_ =
        new LibraryWindows(session_->editedLibrary, {folders.builtinTilelibs, folders.userTilelibs},
                           std::move(libraryWork), owner);
    MainWindowParts parts;
    parts.saveProject = new TfSaveProject(owner, folders.userProjects);
    joinEditTools();
    parts.about = new Tfabout(owner, web);
    parts.startScreen = new Tfstartscreen(owner, web);
    wizard_ = new TfnewprojectADV(*session_, folders, owner->work(), owner);
    parts.debug = new Tfdebug(owner);
    parts.unzipper = new Tfunzipper(owner);
    parts.monitor = new Tfoverview(owner);
    dlc_ = new TfDlcManager(owner, MakeDlcPlaces(folders, ConfiguredDlcServer()));
    main_->attachParts(parts);

    // "Manage Lib" opens the library browser; "Free DLC" the content downloader, which loads its
    // list once it is shown.
    main_->setCommandWindow(MainCommand::ManageLib, [this] { libraries_->openBrowser(); });
    QObject::connect(parts.startScreen, &Tfstartscreen::freeDlcAsked, dlc_, [this] {
        dlc_->present();
        dlc_->DLC_LoadList();
    });
    // New libraries and installed content appear in the lists of the wizard and the browser.
    QObject::connect(libraries_, &LibraryWindows::librariesChanged, wizard_,
                     &TfnewprojectADV::NPA_RefreshLists);
    QObject::connect(dlc_, &TfDlcManager::contentInstalled, owner, [this] {
        wizard_->NPA_RefreshLists();
        libraries_->librariesChangedElsewhere();
    });

    // "New" shows the wizard; what it makes goes into the main window's view.
    main_->setWizard(wizard_);
    QObject::connect(wizard_, &TfnewprojectADV::mosaicCreated, owner,
                     [owner, tools = tools_, wizard = wizard_] {
                         owner->showCreatedMosaic(wizard->createdScore());
                         tools->projectReplaced();
                     });
    QObject::connect(wizard_, &TfnewprojectADV::mainViewPicture, owner,
                     [owner](const QImage& picture) { owner->view()->setPicture(picture); });
    QObject::connect(wizard_, &TfnewprojectADV::debugLine, parts.debug, &Tfdebug::addLine);
    joinOutputWindows(folders);
}

void Desktop::joinOutputWindows(const AppFolders& folders) {
    TForm1* owner = main_.get();
    Session& s = *session_;
    OutputHost host;
    host.runLongWork = [owner](OutputJob job, OutputListener listener, OutputDone done) {
        return owner->runLongWork(std::move(job), std::move(listener), std::move(done));
    };
    host.renderMosaic = [owner, wizard = wizard_, tools = tools_](OutputDone done) {
        // The new search replaces the cells: hand edits not saved yet are asked about first. A
        // project only created or rendered and not saved stays one, rendered again.
        if (tools->hasUnsavedEdits() && !MayDropUnsavedChanges(*owner)) return false;
        return wizard->NPA_RenderAndDraw(owner->progressBar(),
                                         [owner, done = std::move(done)](const IoResult& result) {
                                             if (!result && !result.cancelled)
                                                 ShowError(owner, result.message);
                                             done(result);
                                         });
    };
    host.open = [owner](const QString& path) { OpenWithDesktop(owner, path); };
    host.settings = [folders] { return OpenProgramSettings(folders); };
    host.userProjects = folders.userProjects;
    outputs_ = new OutputWindows({s.project, s.projectLibrary, s.options, s.mainImage,
                                  s.mainImageScale, s.shapeMasks, s.idTextSize, s.mainThumbnail,
                                  s.mosaicPicture, &s.projectStock},
                                 std::move(host), owner);
    QObject::connect(&owner->work(), &BackgroundWork::busyChanged, outputs_,
                     &OutputWindows::setBusy);
    QObject::connect(outputs_, &OutputWindows::idTextSizeChanged, owner, &TForm1::setIdTextHeight);
    OutputWindows* outputs = outputs_;
    owner->setCommandWindow(MainCommand::TileStatistics,
                            [outputs] { outputs->showTileStatistics(); });
    owner->setCommandWindow(MainCommand::WorkPlan, [outputs] { outputs->showWorkPlan(); });
    owner->setCommandWindow(MainCommand::PosCard, [outputs] { outputs->showGuideCards(); });
    owner->setCommandWindow(MainCommand::RobotCode, [outputs] { outputs->showRobotCode(); });
}

Desktop::~Desktop() = default;

void Desktop::joinEditTools() {
    TForm1* owner = main_.get();
    Session& s = *session_;
    viewTarget_ = std::make_unique<MainViewTarget>(s, *owner);
    const EditTargets targets{s.project,    s.projectLibrary,   s.options,
                              s.mainImage,  s.mainImageScale,   s.shapeMasks,
                              s.idTextSize, s.pickerCandidates, *viewTarget_};
    tools_ = new EditTools(
        targets,
        [owner](LongWorkJob job, LongWorkDone done) {
            return owner->runLongWork(std::move(job), {}, std::move(done));
        },
        owner);
    EditTools* tools = tools_;

    owner->setCommandWindow(MainCommand::Select, [tools] { tools->startSelect(); });
    owner->setCommandWindow(MainCommand::Pen, [tools] { tools->startPen(); });
    owner->setCommandWindow(MainCommand::GroutColor, [tools] { tools->showGroutColor(); });
    owner->setCommandWindow(MainCommand::ProjectInfo, [tools] { tools->showProjectInfo(); });

    // Clicks and pen strokes on the view go where the tools' modes send them.
    QObject::connect(tools, &EditTools::editModesChanged, owner,
                     [owner](bool select, bool pen, int tile) {
                         owner->editModes = {select, pen, tile};
                     });
    owner->setCellClickHandlers(
        [tools](int x, int y) {
            tools->pickCell({x, y});
        },
        [tools](int x, int y, int tile) {
            tools->paintCell({x, y}, tile);
        });
    QObject::connect(tools, &EditTools::pickedCellOutlined, owner, &TForm1::showPickedCell);
    QObject::connect(owner->view(), &MainView::dragged, tools, &EditTools::viewDragged);
    QObject::connect(owner->view(), &MainView::released, tools, &EditTools::viewReleased);

    // Nothing is edited while long work has the project; what replaces or writes it, or shows it
    // in another mode, resets what the tools keep about it.
    QObject::connect(&owner->work(), &BackgroundWork::busyChanged, tools, &EditTools::setBusy);
    QObject::connect(owner, &TForm1::projectReplaced, tools, &EditTools::projectReplaced);
    QObject::connect(owner, &TForm1::projectWritten, tools, &EditTools::projectSaved);
    QObject::connect(owner, &TForm1::viewModeShown, tools, &EditTools::setViewMode);
    // Hand edits and a new grout colour change the project and what the scores measured.
    QObject::connect(tools, &EditTools::cellsChanged, owner, [owner] {
        owner->setProjectModified(true);
        owner->scoreAgain();
    });
    QObject::connect(tools, &EditTools::viewRedrawn, owner, [owner] {
        owner->setProjectModified(true);
        owner->scoreAgain();
        owner->viewDrawnElsewhere(dmFinal);
    });
    owner->setProjectReleaseCheck(
        [owner] { return !owner->isWindowModified() || MayDropUnsavedChanges(*owner); });

    QMenu* edit = new QMenu(QStringLiteral("&Edit"), owner);
    edit->addActions({tools->undoAction(), tools->redoAction()});
    edit->addSeparator();
    edit->addAction(tools->nextWorstAction());
    owner->menuBar()->insertMenu(owner->menuBar()->actions().value(1), edit);
}

void Desktop::addScreenshots(ScreenshotTour& tour) {
    TForm1& main = *main_;
    const MainWindowParts& parts = main.parts();
    tour.add(main.objectName(), [&main] { return &main; });
    tour.add(parts.saveProject->objectName(), [&main] {
        main.runCommand(MainCommand::SaveProject);
        return main.parts().saveProject;
    });
    tour.add(parts.monitor->objectName(), [&main] {
        main.runCommand(MainCommand::ShowOverview);
        return main.parts().monitor;
    });
    tour.add(parts.startScreen->objectName(), [&main] {
        main.parts().startScreen->present();
        return main.parts().startScreen;
    });
    tour.add(parts.about->objectName(), [&main] {
        main.runCommand(MainCommand::About);
        return main.parts().about;
    });
    tour.add(parts.debug->objectName(), [&main] {
        main.parts().debug->show();
        return main.parts().debug;
    });
    wizard_->addScreenshots(tour);
    for (const ToolWindowStage& stage : ToolWindowStages(*tools_))
        tour.add(stage.name, stage.stage);
    // The picker's cell outlined on the main view, zoomed in to single caps and scrolled to it.
    tour.add(main.objectName() + QStringLiteral("-picked-cell"), [&main, tools = tools_] {
        for (int i = 0; i < 6; ++i) main.runCommand(MainCommand::ZoomIn);
        tools->nextWorstAction()->trigger();
        return &main;
    });
    tour.add(main.objectName() + QStringLiteral("-fitted"), [&main, tools = tools_] {
        tools->pickerWindow().hide();
        main.runCommand(MainCommand::ZoomFit);
        return &main;
    });
    for (const LibraryWindowStage& stage : LibraryWindowStages(*libraries_))
        tour.add(stage.name, stage.stage);
    tour.add(dlc_->objectName(), [this] {
        StageSampleDlcList(main_->folders());
        dlc_->present();
        dlc_->showLocalList();
        return dlc_;
    });
    for (OutputWindowStage& stage : OutputWindowStages(*outputs_))
        tour.add(stage.name, std::move(stage.stage));
    // Last, as they leave the main window in another mode: the caps as built, then the heat map
    // with its legend and the scores in the status bar.
    for (const auto& [name, view] : {std::pair{"-as-built", MainCommand::ViewAsBuilt},
                                     {"-heat-map", MainCommand::ViewHeatMap}})
        tour.add(main.objectName() + QLatin1String(name), [&main, mode = view] {
            StageViewMode(main, mode);
            return &main;
        });
    // The project changed and not saved: "*" in the title.
    tour.add(main.objectName() + QLatin1String("-modified"), [&main] {
        main.setProjectModified(true);
        return &main;
    });
    // A drawing under way, with its Cancel button; the last stage, as it leaves the work running.
    tour.add(main.objectName() + QLatin1String("-cancel-during-run"), [&main] {
        main.runCommand(MainCommand::ViewTilePicture);
        return &main;
    });
}

int RunDesktop(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetUpProgramSettings(ProductTexts::Version);
    SeedRandomFromClock();
    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath());
    // A folder that cannot be made shows later, as the file error of what is written into it.
    CreateUserFolders(folders);
    Desktop desktop(folders);
    desktop.mainWindow().setCommandLineProject(CommandLineProject(QApplication::arguments()));
    desktop.mainWindow().show();
    return app.exec();
}
