#include "tools/ui/ToolScreenshots.h"

#include "tools/ui/EditTools.h"
#include "tools/ui/TfGroutColor.h"
#include "tools/ui/TfProjectInfo.h"
#include "tools/ui/TfTilePen.h"
#include "tools/ui/TfTilePicker.h"

#include <QApplication>
#include <QListWidget>

namespace {

QImage shoot(QWidget& window) {
    QApplication::processEvents();
    QImage picture = window.grab().toImage();
    window.hide();
    return picture;
}

} // namespace

std::vector<ToolWindowShot> DrawToolWindows(EditTools& tools) {
    std::vector<ToolWindowShot> shots;
    tools.nextWorstAction()->trigger();
    shots.push_back({QStringLiteral("tile-picker"), shoot(tools.pickerWindow())});

    tools.startPen();
    auto* list = tools.penWindow().findChild<QListWidget*>(QStringLiteral("ListBox_tiles"));
    if (list && list->count() > 3) {
        list->setCurrentRow(3);
        emit list->itemClicked(list->item(3));
    }
    shots.push_back({QStringLiteral("tile-pen"), shoot(tools.penWindow())});

    tools.showGroutColor();
    shots.push_back({QStringLiteral("grout-color"), shoot(tools.groutWindow())});
    tools.showProjectInfo();
    shots.push_back({QStringLiteral("project-info"), shoot(tools.infoWindow())});
    return shots;
}
