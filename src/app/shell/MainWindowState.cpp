/*
 * Small functions the main window uses for its caption, the folder it shows, a dropped project
 * file, the tile number height and where a click goes; each works only on the values it is given.
 */
#include "app/shell/MainWindowState.h"

#include "app/shell/ProductTexts.h"

#include <QDir>
#include <QFileInfo>

QString MainWindowTitle(const QString& projectFolder) {
    // "[*]" is where the window shows "*" while the project has changes not saved.
    if (projectFolder.isEmpty()) return ProductTexts::MainCaption + QStringLiteral("[*]");
    // Example: the folder "/projects/Garden" gives "Garden[*] - " followed by the caption.
    return QStringLiteral("%1[*] - %2")
        .arg(QDir(projectFolder).dirName(), ProductTexts::MainCaption);
}

QString ProjectFolderToShow(const QString& projectFolder, const QString& userFolder) {
    return !projectFolder.isEmpty() && QFileInfo(projectFolder).isDir() ? projectFolder
                                                                        : userFolder;
}

QString DroppedProjectFile(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile() && QFileInfo(url.toLocalFile())
                                         .suffix()
                                         .compare(QLatin1String("prj"), Qt::CaseInsensitive) == 0)
            return url.toLocalFile();
    return {};
}

std::optional<int> ParseIdTextHeight(const QString& text) {
    bool ok = false;
    // Whitespace around the number is allowed: " 12 " gives 12, while "12.5" gives nothing.
    const int height = text.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return height;
}

QString IdTextHeightError(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

CellClickTarget RouteCellClick(CellHit hit, const EditModes& modes) {
    // A negative X means the click hit no cell. Select mode wins over pen mode, and a pen with no
    // tile (-1) goes nowhere.
    if (hit.X < 0) return CellClickTarget::Nowhere;
    if (modes.select) return CellClickTarget::Picker;
    if (modes.pen && modes.penTile >= 0) return CellClickTarget::Pen;
    return CellClickTarget::Nowhere;
}
