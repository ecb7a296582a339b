/*
 * Builds the named stages the screenshots command walks through. Each stage is a lambda over the
 * shared OutputWindows that opens one output window for the current project, puts it into a
 * typical state and returns the widget to capture. The collect, work plan and robot code stages
 * click a run button through clickAndWait and block until that window's runFinished arrives, so
 * the picture shows the run's result. The lambdas hold windows by reference, so it must outlive
 * every call of a stage.
 */
#include "output/ui/OutputScreenshots.h"

#include "output/ui/OutputWindows.h"
#include "output/ui/TfPosCard.h"
#include "output/ui/TfRobotCode.h"
#include "output/ui/TfTileCount.h"
#include "output/ui/TfWorkPlan.h"

#include <QEventLoop>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Clicks the button named name in window and waits until the run it starts has ended.
template <typename Window, typename Signal>
void clickAndWait(Window& window, const char* name, Signal finished) {
    // The button is found by object name; if it is missing, the stage captures the window as it
    // is, with no run.
    auto* button = window.template findChild<QPushButton*>(QLatin1String(name));
    if (!button) return;
    QEventLoop loop;
    // The quit connection is made before the click, so a run that ends during the click cannot be
    // missed.
    QObject::connect(&window, finished, &loop, &QEventLoop::quit);
    button->click();
    // The loop runs only while the window reports a run. A click that started nothing, or a run
    // that already ended, would otherwise wait forever for a signal that has passed.
    if (window.running()) loop.exec();
}

} // namespace

std::vector<OutputWindowStage> OutputWindowStages(OutputWindows& windows) {
    return {
        {QStringLiteral("TfTileCount"),
         [&windows]() -> QWidget* {
             windows.showTileStatistics();
             TfTileCount& window = windows.tileCountWindow();
             // The click switches the list to count order through the radio button's toggled
             // handler. If the button is missing, the list keeps its ID order.
             if (auto* byCount =
                     window.findChild<QRadioButton*>(QStringLiteral("RadioButton_bycount")))
                 byCount->click();
             return &window;
         }},
        {QStringLiteral("TfTileCount-collect"),
         [&windows]() -> QWidget* {
             windows.showTileStatistics();
             TfTileCount& window = windows.tileCountWindow();
             clickAndWait(window, "Button_collect", &TfTileCount::runFinished);
             return &window;
         }},
        {QStringLiteral("TfWorkPlan"),
         [&windows]() -> QWidget* {
             windows.showWorkPlan();
             TfWorkPlan& window = windows.workPlanWindow();
             clickAndWait(window, "Button_onepage", &TfWorkPlan::runFinished);
             return &window;
         }},
        {QStringLiteral("TfPosCard"),
         [&windows]() -> QWidget* {
             windows.showGuideCards();
             return &windows.guideCardWindow();
         }},
        {QStringLiteral("TfRobotCode"),
         [&windows]() -> QWidget* {
             windows.showRobotCode();
             TfRobotCode& window = windows.robotCodeWindow();
             clickAndWait(window, "Button_singlepage", &TfRobotCode::runFinished);
             return &window;
         }},
    };
}
