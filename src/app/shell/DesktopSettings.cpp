/*
 * Keeps the desktop program's memory in the application's QSettings. Each dialog's folder has its
 * own key, the recent project list has one key, and three web addresses fall back to built-in
 * defaults when not set.
 */
#include "app/shell/DesktopSettings.h"

#include "app/shell/RecentProjects.h"

#include <QFileInfo>
#include <QSettings>

namespace {

QString folderKey(DialogFolder dialog) {
    switch (dialog) {
    case DialogFolder::OpenProject:
        return QStringLiteral("folders/openProject");
    case DialogFolder::SavePicture:
        return QStringLiteral("folders/savePicture");
    case DialogFolder::SaveOverview:
        return QStringLiteral("folders/saveOverview");
    case DialogFolder::ProjectFolder:
        return QStringLiteral("folders/projectFolder");
    case DialogFolder::OpenPicture:
        return QStringLiteral("folders/openPicture");
    }
    return {};
}

const QString RecentKey = QStringLiteral("recentProjects");

// Placeholders until the product's own addresses are configured.
const WebAddresses DefaultAddresses{QStringLiteral("https://verlanto.example.org/"),
                                    QStringLiteral("https://verlanto.example.org/"),
                                    QStringLiteral("https://verlanto.example.org/forum/")};

} // namespace

QString DesktopSettings::lastFolder(DialogFolder dialog, const QString& fallback) {
    const QString folder = QSettings().value(folderKey(dialog)).toString();
    // A remembered folder that was deleted or became a file gives the fallback.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void DesktopSettings::rememberFolder(DialogFolder dialog, const QString& fileOrFolder) {
    // A folder is stored as itself and a file as its folder; a path that does not exist is no
    // folder, so its parent is stored.
    const QFileInfo info(fileOrFolder);
    QSettings().setValue(folderKey(dialog),
                         info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

QStringList DesktopSettings::recentProjects() {
    return ExistingRecentProjects(QSettings().value(RecentKey).toStringList());
}

void DesktopSettings::addRecentProject(const QString& projectFile) {
    QSettings settings;
    // Reads the list and writes it back through one QSettings object; WithRecentProject decides
    // the new list.
    settings.setValue(RecentKey,
                      WithRecentProject(settings.value(RecentKey).toStringList(), projectFile));
}

WebAddresses DesktopSettings::webAddresses() {
    const QSettings settings;
    // A key not set gives the default address.
    return {settings.value(QStringLiteral("web/site"), DefaultAddresses.site).toString(),
            settings.value(QStringLiteral("web/home"), DefaultAddresses.home).toString(),
            settings.value(QStringLiteral("web/forum"), DefaultAddresses.forum).toString()};
}
