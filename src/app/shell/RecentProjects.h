#pragma once
// The recent-projects list of the "Mosaic Project" menu: newest first, each project once.

#include <QString>
#include <QStringList>

constexpr int RecentProjectCount = 8;

// The list with projectFile at its front, an earlier entry of the same file removed and the list
// cut to RecentProjectCount.
QStringList WithRecentProject(QStringList list, const QString& projectFile);

// The entries whose files still exist.
QStringList ExistingRecentProjects(const QStringList& list);
