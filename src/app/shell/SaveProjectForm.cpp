/*
 * Builds the folder the save window proposes from a name and a time, and sorts a chosen name and
 * folder into one of five outcomes.
 */
#include "app/shell/SaveProjectForm.h"

#include <QDir>
#include <QFileInfo>

QString ProjectFolderStamp(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    // arg without a field width adds no leading zeros, so stamps vary in length and do not sort by
    // time as text: "2024-10-1" sorts before "2024-9-1".
    return QStringLiteral("%1-%2-%3-%4-%5-%6")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString ProposeProjectFolder(const QString& projectName, const QString& projectsFolder,
                             const QDateTime& time) {
    // No separator goes between name and stamp: name "Cats" at 7 May 2024 9:05:03 gives the folder
    // "Cats2024-5-7-9-5-3" inside projectsFolder.
    return QDir(projectsFolder).filePath(projectName + ProjectFolderStamp(time));
}

SaveTargetCheck CheckSaveTarget(const QString& projectName, const QString& folder) {
    // The checks run in this order, so an empty name is reported first even when the folder is
    // empty too.
    if (projectName.isEmpty()) return SaveTargetCheck::NameMissing;
    if (folder.isEmpty()) return SaveTargetCheck::FolderMissing;
    if (!QFileInfo(folder).isDir()) return SaveTargetCheck::AskCreate;
    // Hidden and system entries count, so a folder that holds only a hidden file still leads to
    // the not-empty question.
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                QDir::System)
               ? SaveTargetCheck::SaveNow
               : SaveTargetCheck::AskNotEmpty;
}
