#pragma once
// What the save-project window computes: the folder it proposes for a project name and what
// "Save Mosaic" does with the name and folder it is given.

#include <QDateTime>
#include <QString>

// The name the window starts with.
inline const QString DefaultProjectName = QStringLiteral("Verlanto");

// Year-month-day-hour-minute-second of a local time, each without leading zeros: 7 May 2024
// 9:05:03 gives "2024-5-7-9-5-3".
QString ProjectFolderStamp(const QDateTime& time);

// The projects folder joined with the name directly followed by the stamp of time.
QString ProposeProjectFolder(const QString& projectName, const QString& projectsFolder,
                             const QDateTime& time);

// What "Save Mosaic" does with a name and a folder.
enum class SaveTargetCheck {
    NameMissing,   // error box, the window stays open
    FolderMissing, // error box, the window stays open
    SaveNow,       // the folder exists and is empty
    AskNotEmpty,   // the folder exists and holds something: ask before saving into it
    AskCreate,     // the folder does not exist: ask before creating it
};
SaveTargetCheck CheckSaveTarget(const QString& projectName, const QString& folder);

namespace SaveProjectTexts {
inline const QString Caption = QStringLiteral("Save Mosaic Project");
inline const QString NameMissing = QStringLiteral("Please give your mosaic project a NAME!");
inline const QString FolderMissing =
    QStringLiteral("Please select a folder for your mosaic project!");
inline const QString NotEmpty =
    QStringLiteral("The folder is not empty, using it might ERASE existing files, Continue?");
inline const QString CreateFolder = QStringLiteral("The folder does not exist, create it?");
inline const QString ChooseFolder = QStringLiteral("Choose a folder");
} // namespace SaveProjectTexts
