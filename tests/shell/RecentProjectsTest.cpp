/*
 * Checks the list rules behind recent projects: WithRecentProject puts a cleaned path first, drops
 * its earlier entry and caps the list at RecentProjectCount. ExistingRecentProjects keeps only
 * paths of files that exist.
 */
#include "app/shell/RecentProjects.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RecentProjects, NewestFirstEachOnceAndNoMoreThanTheCount) {
    QStringList list;
    // Adding three more than the cap drops the three oldest, and the entry added last (index
    // RecentProjectCount + 2) comes first.
    for (int i = 0; i < RecentProjectCount + 3; ++i)
        list = WithRecentProject(list, QStringLiteral("/p/%1/Mosaic.Prj").arg(i));
    ASSERT_EQ(list.size(), RecentProjectCount);
    EXPECT_EQ(list.first(), QStringLiteral("/p/%1/Mosaic.Prj").arg(RecentProjectCount + 2));

    list = WithRecentProject(list, "/p/5/Mosaic.Prj");
    EXPECT_EQ(list.first(), "/p/5/Mosaic.Prj");
    EXPECT_EQ(list.count("/p/5/Mosaic.Prj"), 1);
    EXPECT_EQ(list.size(), RecentProjectCount);
    EXPECT_EQ(WithRecentProject({}, "/p/a/../b/Mosaic.Prj"), QStringList{"/p/b/Mosaic.Prj"});
}

TEST(RecentProjects, ProjectsThatWereRemovedAreLeftOut) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("Mosaic.Prj");
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A missing file and the folder path itself are both left out; only the real file stays.
    EXPECT_EQ(ExistingRecentProjects({dir.filePath("gone/Mosaic.Prj"), kept, dir.path()}),
              QStringList{kept});
}
