#pragma once
// The production output windows as the main window uses them: it opens them from its "Edit",
// "Manual Assemble" and "Robotic Assemble" pages and tells them when it runs long work, during
// which they start nothing new. Their own long work goes through the host's long work.
//
// OutputWindows is a child of the main window; the windows it makes are the main window's too.

#include "output/ui/OutputTargets.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TfPosCard;
class TfRobotCode;
class TfTileCount;
class TfWorkPlan;

class OutputWindows : public QObject {
    Q_OBJECT
public:
    OutputWindows(const OutputTargets& targets, OutputHost host, QWidget* mainWindow);
    ~OutputWindows() override;

    // "Tile Statistics": the list filled, the window shown.
    void showTileStatistics();
    // "Work Plan".
    void showWorkPlan();
    // "Pos Card".
    void showGuideCards();
    // "Control Code Generator": the info labels refreshed, the window shown.
    void showRobotCode();

    // The program runs long work (or has ended it).
    void setBusy(bool busy);

    TfWorkPlan& workPlanWindow() const;
    TfTileCount& tileCountWindow() const;
    TfPosCard& guideCardWindow() const;
    TfRobotCode& robotCodeWindow() const;

signals:
    // The work plan window set the tile number text size the main view's number views use.
    void idTextSizeChanged(float size);

private:
    OutputTargets targets_;
    OutputHost host_;
    QPointer<TfWorkPlan> workPlan_;
    QPointer<TfTileCount> tileCount_;
    QPointer<TfPosCard> guideCards_;
    QPointer<TfRobotCode> robotCode_;
};
