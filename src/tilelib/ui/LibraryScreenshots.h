#pragma once
// The library windows in a typical state, for the screenshots command.

#include <QString>

#include <functional>
#include <vector>

class LibraryWindows;
class QWidget;

// A window named by its class, and what puts it into its typical state, shows it and returns it.
struct LibraryWindowStage {
    QString name;
    std::function<QWidget*()> stage;
};

// The browser with its first library clicked, the new-library window as "New Cap Lib" shows it,
// the editor on that library with its colour range shown, the image viewer on its first tile, and
// the editor again with a count of caps owned typed for its second tile. Staging writes no file.
std::vector<LibraryWindowStage> LibraryWindowStages(LibraryWindows& windows);
