/*
 * Builds the editing windows' screenshot stages and captures them. Each stage is a lambda holding
 * tools by reference, so tools must outlive the returned list. DrawToolWindows runs the stages in
 * order, lets Qt handle pending events, grabs the window as an image and hides it before the next
 * stage.
 */
#include "tools/ui/ToolScreenshots.h"

#include "tools/ui/EditTools.h"
#include "tools/ui/TfGroutColor.h"
#include "tools/ui/TfProjectInfo.h"
#include "tools/ui/TfTilePen.h"
#include "tools/ui/TfTilePicker.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>

namespace {

// Zero-based, so row 3 is the fourth tile in the pen's list.
constexpr int PenShotRow = 3;

QWidget* stagePen(EditTools& tools) {
    tools.startPen();
    auto* list = tools.penWindow().findChild<QListWidget*>(QStringLiteral("ListBox_tiles"));
    // With no list, or three rows or fewer, the pen window is shot just as startPen left it.
    if (list && list->count() > PenShotRow) {
        list->setCurrentRow(PenShotRow);
        // setCurrentRow emits no itemClicked, so the click is emitted by hand to run whatever the
        // window does on a real click.
        emit list->itemClicked(list->item(PenShotRow));
    }
    return &tools.penWindow();
}

} // namespace

std::vector<ToolWindowStage> ToolWindowStages(EditTools& tools) {
    return {
        {QStringLiteral("TfTilePicker"),
         [&tools]() -> QWidget* {
             tools.nextWorstAction()->trigger();
             return &tools.pickerWindow();
         }},
        {QStringLiteral("TfTilePen"), [&tools] { return stagePen(tools); }},
        {QStringLiteral("TfGroutColor"),
         [&tools]() -> QWidget* {
             tools.showGroutColor();
             return &tools.groutWindow();
         }},
        {QStringLiteral("TfProjectInfo"),
         [&tools]() -> QWidget* {
             tools.showProjectInfo();
             return &tools.infoWindow();
         }},
    };
}

std::vector<ToolWindowShot> DrawToolWindows(EditTools& tools) {
    std::vector<ToolWindowShot> shots;
    for (const ToolWindowStage& stage : ToolWindowStages(tools)) {
        QWidget* window = stage.stage();
        // Lets the window show, lay out and paint before grab captures it.
        QApplication::processEvents();
        shots.push_back({stage.name, window->grab().toImage()});
        window->hide();
    }
    return shots;
}
