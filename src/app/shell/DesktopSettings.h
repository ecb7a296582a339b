#pragma once
// What the desktop program remembers between runs (QSettings of the application): the last
// folder of each file dialog, the recent projects and the web addresses it opens.

#include <QString>
#include <QStringList>

// The dialogs that remember their folder.
enum class DialogFolder { OpenProject, SavePicture, SaveOverview, ProjectFolder, OpenPicture };

// The web addresses of the start screen, the about window and the help menu. They are settings
// ("web/site", "web/home", "web/forum") so an installation can point them elsewhere.
struct WebAddresses {
    QString site;
    QString home;
    QString forum;
};

class DesktopSettings {
public:
    // The folder the dialog showed last, or fallback when it has none or it no longer exists.
    static QString lastFolder(DialogFolder dialog, const QString& fallback);
    // Remembers the folder of a file (or the folder itself) the dialog was confirmed with.
    static void rememberFolder(DialogFolder dialog, const QString& fileOrFolder);

    // The recent projects that still exist, newest first.
    static QStringList recentProjects();
    static void addRecentProject(const QString& projectFile);

    static WebAddresses webAddresses();
};
