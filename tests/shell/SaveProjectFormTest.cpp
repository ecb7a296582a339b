/*
 * Checks the time stamp in proposed project folder names and the order in which CheckSaveTarget
 * tests the name and the folder.
 */
#include "app/shell/SaveProjectForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each date and time field is written as a plain number with no padding, joined by hyphens. The
// proposal adds the name followed directly by the stamp to the base folder, with nothing between
// them.
TEST(SaveProjectForm, StampsAndProposedFoldersHaveNoLeadingZeros) {
    struct Case {
        QDateTime time;
        const char* stamp;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 5, 7), QTime(9, 5, 3)), "2024-5-7-9-5-3"},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), "2023-12-31-23-59-59"},
        {QDateTime(QDate(2025, 1, 1), QTime(0, 0, 0)), "2025-1-1-0-0-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectFolderStamp(c.time), c.stamp);

    EXPECT_EQ(ProposeProjectFolder("Verlanto", "/home/u/Verlanto Standard/Projects",
                                   QDateTime(QDate(2024, 5, 7), QTime(9, 5, 3))),
              "/home/u/Verlanto Standard/Projects/Verlanto2024-5-7-9-5-3");
}

TEST(SaveProjectForm, SaveMosaicChecksNameThenFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath("empty");
    const QString used = dir.filePath("used");
    const QString hiddenOnly = dir.filePath("hidden");
    // Three folders: one empty, one holding a project file and one holding only a hidden file.
    for (const QString& folder : {empty, used, hiddenOnly}) ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& file : {used + "/Mosaic.Prj", hiddenOnly + "/.keep"}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    struct Case {
        QString name;
        QString folder;
        SaveTargetCheck expected;
    };
    // A missing name is reported first, even when the folder is also empty. Then a missing folder
    // is reported. An existing empty folder saves at once. Any entry in the folder, hidden ones
    // included, asks first. A path that is not an existing folder, even a file's path, asks to
    // create it.
    const Case cases[] = {
        {"", empty, SaveTargetCheck::NameMissing},
        {"", "", SaveTargetCheck::NameMissing},
        {"Mine", "", SaveTargetCheck::FolderMissing},
        {"Mine", empty, SaveTargetCheck::SaveNow},
        {"Mine", used, SaveTargetCheck::AskNotEmpty},
        {"Mine", hiddenOnly, SaveTargetCheck::AskNotEmpty},
        {"Mine", dir.filePath("new/deeper"), SaveTargetCheck::AskCreate},
        {"Mine", used + "/Mosaic.Prj", SaveTargetCheck::AskCreate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSaveTarget(c.name, c.folder), c.expected)
            << c.name.toStdString() << " / " << c.folder.toStdString();
}
