#include "app/startup/ProgramSettings.h"

#include "app/startup/AppFolders.h"

#include <QDir>
#include <QSettings>

QString ProgramSettingsFile(const AppFolders& folders) {
    return QDir(folders.user).filePath(QStringLiteral("Verlanto.ini"));
}

std::unique_ptr<QSettings> OpenProgramSettings(const AppFolders& folders) {
    return std::make_unique<QSettings>(ProgramSettingsFile(folders), QSettings::IniFormat);
}
