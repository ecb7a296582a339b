#pragma once
// The desktop program: the session's objects and every window, created once at start-up in a
// fixed order and kept until the program ends. Windows of later modules are created here in their
// place of that order and connected to the main window (TForm1::setCommandWindow).

#include "app/startup/AppFolders.h"

#include <memory>

class ScreenshotTour;
class TfnewprojectADV;
class TForm1;
struct Session;

class Desktop {
public:
    explicit Desktop(const AppFolders& folders);
    ~Desktop();

    TForm1& mainWindow() { return *main_; }
    Session& session() { return *session_; }

    // Adds every window, in a typical state, to the pictures of `verlanto screenshots`.
    void addScreenshots(ScreenshotTour& tour);

private:
    std::unique_ptr<Session> session_;
    std::unique_ptr<TForm1> main_;
    TfnewprojectADV* wizard_; // owned by the main window
};

// `verlanto` without a command: the desktop program. argv may name a project to open.
int RunDesktop(int argc, char* argv[]);
