#pragma once
// The settings the program keeps between runs (such as the robot's feeder table): an INI file in
// the user folder, so that a VERLANTO_HOME folder keeps its own settings too.

#include <QString>

#include <memory>

class QSettings;
struct AppFolders;

// user folder + "/Verlanto.ini".
QString ProgramSettingsFile(const AppFolders& folders);

std::unique_ptr<QSettings> OpenProgramSettings(const AppFolders& folders);

// Names the program to the toolkit (organisation and application "Verlanto", version) and places
// the settings QSettings keeps for it: the desktop's usual place, or, when VERLANTO_HOME is set,
// a "settings" folder inside it, so that tests and second installations never touch the user's
// own settings.
void SetUpProgramSettings(const QString& version);
