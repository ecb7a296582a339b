#include "app/startup/Misc.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void TMisc::Open(const QString& sCommand) {
    const QUrl target =
        QFileInfo::exists(sCommand) ? QUrl::fromLocalFile(sCommand) : QUrl::fromUserInput(sCommand);
    QDesktopServices::openUrl(target);
}
