/*
 * Checks that listing a zip's entries normalizes paths, marks folders and gives sizes. Listing
 * fails on an entry leading outside the target and on a missing archive. The final folder listing
 * shows that listing wrote nothing beside the zip.
 */
#include "app/startup/UnzipPackage.h"
#include "packing/ZipWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ReadPackageEntries, ListsCheckedPathsWithoutWriting) {
    QTemporaryDir root;
    const QString zip = root.filePath("p.zip");
    ASSERT_TRUE(
        WriteZip(zip, {{"Lib/", {}}, {"Lib/imagelib.dat", "12345"}, {"a\\.\\b.txt", "xy"}}).ok);
    std::vector<PackageEntry> entries;
    ASSERT_TRUE(ReadPackageEntries(zip, entries).ok);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].path, "Lib");
    EXPECT_TRUE(entries[0].folder);
    EXPECT_EQ(entries[1].path, "Lib/imagelib.dat");
    EXPECT_FALSE(entries[1].folder);
    EXPECT_EQ(entries[1].size, 5);
    EXPECT_EQ(entries[2].path, "a/b.txt");
    EXPECT_EQ(entries[2].size, 2);

    ASSERT_TRUE(WriteZip(zip, {{"fine.txt", "x"}, {"../out.txt", "y"}}).ok);
    const IoResult unsafe = ReadPackageEntries(zip, entries);
    EXPECT_FALSE(unsafe.ok);
    // The failure message quotes the offending entry name.
    EXPECT_TRUE(unsafe.message.contains("\"../out.txt\" would be written outside"))
        << unsafe.message.toStdString();
    EXPECT_FALSE(ReadPackageEntries(root.filePath("missing.zip"), entries).ok);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"p.zip"});
}
