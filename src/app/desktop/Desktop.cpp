#include "app/desktop/Desktop.h"

#include "app/desktop/AboutWindow.h"
#include "app/desktop/DebugWindow.h"
#include "app/desktop/MainView.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/PackageExtractWindow.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/desktop/Screenshots.h"
#include "app/desktop/StartScreen.h"
#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/Session.h"
#include "app/shell/ProductTexts.h"
#include "app/startup/CommandLine.h"
#include "engine/Random.h"

#include <QApplication>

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
    MainWindowParts parts;
    parts.saveProject = new TfSaveProject(owner, folders.userProjects);
    parts.about = new Tfabout(owner, web);
    parts.startScreen = new Tfstartscreen(owner, web);
    wizard_ = new TfnewprojectADV(*session_, folders, owner->work(), owner);
    parts.debug = new Tfdebug(owner);
    parts.unzipper = new Tfunzipper(owner);
    parts.monitor = new Tfoverview(owner);
    main_->attachParts(parts);

    // "New" shows the wizard; what it makes goes into the main window's view.
    main_->setWizard(wizard_);
    QObject::connect(wizard_, &TfnewprojectADV::mosaicCreated, owner,
                     [owner] { owner->view()->setPicture(owner->session().mosaicPicture); });
    QObject::connect(wizard_, &TfnewprojectADV::mainViewPicture, owner,
                     [owner](const QImage& picture) { owner->view()->setPicture(picture); });
    QObject::connect(wizard_, &TfnewprojectADV::debugLine, parts.debug, &Tfdebug::addLine);
}

Desktop::~Desktop() = default;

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
}

int RunDesktop(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProductTexts::Name);
    QApplication::setApplicationVersion(ProductTexts::Version);
    SeedRandomFromClock();
    const AppFolders folders = ResolveAppFolders(QCoreApplication::applicationDirPath());
    // A folder that cannot be made shows later, as the file error of what is written into it.
    CreateUserFolders(folders);
    Desktop desktop(folders);
    desktop.mainWindow().setCommandLineProject(CommandLineProject(QApplication::arguments()));
    desktop.mainWindow().show();
    return app.exec();
}
