/*
 * Handles two settings stores: the INI file in the user folder, opened on demand, and the
 * toolkit's default QSettings locations, named and optionally redirected once at start-up.
 */
#include "app/startup/ProgramSettings.h"

#include "app/startup/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

QString ProgramSettingsFile(const AppFolders& folders) {
    return QDir(folders.user).filePath(QStringLiteral("Verlanto.ini"));
}

std::unique_ptr<QSettings> OpenProgramSettings(const AppFolders& folders) {
    // Each call opens a new QSettings on the same file; the caller owns it.
    return std::make_unique<QSettings>(ProgramSettingsFile(folders), QSettings::IniFormat);
}

// QSettings objects made before this call keep the places they already had, so it has to run
// before any of them is made.
void SetUpProgramSettings(const QString& version) {
    QCoreApplication::setOrganizationName(QStringLiteral("Verlanto"));
    QCoreApplication::setApplicationName(QStringLiteral("Verlanto"));
    QCoreApplication::setApplicationVersion(version);
    const QString home = qEnvironmentVariable(HomeVariable);
    // Without VERLANTO_HOME, QSettings keeps the desktop's usual locations.
    if (home.isEmpty()) return;
    const QString folder = QDir(home).filePath(QStringLiteral("settings"));
    // Both formats are pointed at the same settings folder for the user scope.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}
