#pragma once
// The desktop program: the session's objects and every window, created once at start-up in a
// fixed order and kept until the program ends.
//
// A window of another module joins in three steps, all in Desktop.cpp:
// 1. it is created in the constructor in its place of the start-up order, owned by the main window;
// 2. its command is connected with TForm1::setCommandWindow(MainCommand::..., show), where show
//    fills and shows it; the main window keeps the command disabled while long work runs and
//    refuses drawn-only commands on a project that has not been drawn;
// 3. addScreenshots stages it in a typical state for `verlanto screenshots`.
// Its own long work goes through TForm1::runLongWork, so it runs on the worker thread under the
// same command gate.

#include "app/startup/AppFolders.h"

#include <memory>

class EditTools;
class LibraryWindows;
class MainViewTarget;
class OutputWindows;
class ScreenshotTour;
class TfDlcManager;
class TfnewprojectADV;
class TForm1;
struct Session;

class Desktop {
public:
    explicit Desktop(const AppFolders& folders);
    ~Desktop();

    TForm1& mainWindow() { return *main_; }
    Session& session() { return *session_; }
    TfnewprojectADV& wizard() { return *wizard_; }
    LibraryWindows& libraryWindows() { return *libraries_; }
    TfDlcManager& dlcManager() { return *dlc_; }

    // Adds every window, in a typical state, to the pictures of `verlanto screenshots`.
    void addScreenshots(ScreenshotTour& tour);

private:
    void joinEditTools();
    // The work plan, tile statistics, guide card and robot code windows and their commands.
    void joinOutputWindows(const AppFolders& folders);

    std::unique_ptr<Session> session_;
    std::unique_ptr<MainViewTarget> viewTarget_; // outlives the editing tools drawing into it
    std::unique_ptr<TForm1> main_;
    // Owned by the main window:
    TfnewprojectADV* wizard_;
    EditTools* tools_;
    LibraryWindows* libraries_;
    TfDlcManager* dlc_;
    OutputWindows* outputs_;
};

// `verlanto` without a command: the desktop program. argv may name a project to open.
int RunDesktop(int argc, char* argv[]);
