#pragma once
// The editing windows in a typical state, for the screenshots command.

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

class EditTools;
class QWidget;

// A window named by its class, and what puts it into its typical state, shows it and returns it.
struct ToolWindowStage {
    QString name;
    std::function<QWidget*()> stage;
};

// The stages of the picker (on the worst-matching cell), the pen (on its fourth tile), the grout
// colour and the project information windows of tools, whose project must be drawn. Staging
// changes no cell.
std::vector<ToolWindowStage> ToolWindowStages(EditTools& tools);

struct ToolWindowShot {
    QString name;
    QImage picture;
};

// Each stage pictured and its window hidden again.
std::vector<ToolWindowShot> DrawToolWindows(EditTools& tools);
