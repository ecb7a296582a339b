#pragma once
// The output windows in a typical state, for the screenshots command.

#include <QString>

#include <functional>
#include <vector>

class OutputWindows;
class QWidget;

// A window named by its class, and what puts it into its typical state, shows it and returns it.
struct OutputWindowStage {
    QString name;
    std::function<QWidget*()> stage;
};

// The tile count list ordered by count and then with the caps to collect next, the work plan with
// its first page previewed, the guide card window with its overview and the robot code window with
// the code of its first page, over a drawn project. Staging writes no file and changes no cell.
std::vector<OutputWindowStage> OutputWindowStages(OutputWindows& windows);
