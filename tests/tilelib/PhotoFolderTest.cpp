// Photographs picked by folder.

#include "PhotoTestSupport.h"

#include "tilelib/PhotoFolder.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace phototest;

// Only picture extensions are listed, whatever their case, in name order ignoring case (a, b, C,
// d), leaving out the text file and the subfolder. Expanding keeps single files and missing paths
// where they stand and puts each folder's pictures in its place.
TEST(PhotoFolder, ListsThePicturesOfAFolderInNameOrder) {
    QTemporaryDir dir;
    for (const char* name : {"b.JPG", "a.png", "C.bmp", "notes.txt", "d.jpeg"})
        WriteBytes(dir.path(), name, "x");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub")));
    WriteBytes(dir.filePath("sub"), "e.png", "x");
    const QStringList expected{dir.filePath("a.png"), dir.filePath("b.JPG"), dir.filePath("C.bmp"),
                               dir.filePath("d.jpeg")};
    EXPECT_EQ(PhotoFilesIn(dir.path()), expected);
    const QString single = dir.filePath("sub/e.png");
    EXPECT_EQ(ExpandPhotoFolders({single, dir.path(), "missing.png"}),
              QStringList{single} + expected + QStringList{"missing.png"});
}
