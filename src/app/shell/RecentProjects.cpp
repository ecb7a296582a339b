/*
 * Both functions return new lists; recent entries are held as absolute paths, so one project
 * reached by a relative path and an absolute path takes a single entry.
 */
#include "app/shell/RecentProjects.h"

#include <QFileInfo>

QStringList WithRecentProject(QStringList list, const QString& projectFile) {
    const QString file = QFileInfo(projectFile).absoluteFilePath();
    // removeAll rather than removeOne, so duplicates already stored in an older list are dropped
    // as well.
    list.removeAll(file);
    list.prepend(file);
    while (list.size() > RecentProjectCount) list.removeLast();
    return list;
}

QStringList ExistingRecentProjects(const QStringList& list) {
    QStringList existing;
    for (const QString& file : list)
        if (QFileInfo(file).isFile()) existing << file;
    return existing;
}
