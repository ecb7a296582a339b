// Creating folders, and saying why one cannot be created.

#include "base/MakeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(MakeFolder, CreatesMissingFoldersAndNamesTheReasonForOneItCannot) {
    QTemporaryDir root;
    QFile file(root.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString folder;
        const char* reason; // nullptr: made
    };
    // Nested missing folders are made, and an existing folder counts as made. Any path through a
    // plain file, or the file itself, fails with the system's "Not a directory" reason.
    const Case cases[] = {
        {root.filePath("a/b/c"), nullptr},
        {root.path(), nullptr},
        {root.filePath("plain/sub"), "Not a directory"},
        {root.filePath("plain/sub/deeper"), "Not a directory"},
        {root.filePath("plain"), "Not a directory"},
    };
    for (const Case& c : cases) {
        const IoResult made = MakeFolder(c.folder);
        EXPECT_EQ(bool(made), c.reason == nullptr) << c.folder.toStdString();
        if (!c.reason) {
            EXPECT_TRUE(QFileInfo(c.folder).isDir());
            continue;
        }
        // CreateFolderPath is asked again for its reason. The message must be exactly "Cannot
        // create the folder <native path>: <that reason>.".
        EXPECT_EQ(made.message,
                  QStringLiteral("Cannot create the folder %1: %2.")
                      .arg(QDir::toNativeSeparators(c.folder), *CreateFolderPath(c.folder)));
        EXPECT_TRUE(made.message.contains(QLatin1String(c.reason))) << made.message.toStdString();
    }
}
