/*
 * Tests for the folder check and the table of drawing modes. CanWriteFolder must accept a folder
 * that exists or could be made, refuse a file or a path under a file, and leave the folder as it
 * was. Each entry of ViewModes must hold a distinct mode and a description, and FindViewMode must
 * return that same entry or nothing.
 */
#include "output/OutputFolder.h"
#include "output/DrawModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

TEST(OutputFolder, WritableWhereAFolderStandsOrCanBeMade) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(CanWriteFolder(dir.path()));
    // This path does not exist yet but could be made.
    EXPECT_TRUE(CanWriteFolder(dir.filePath("new/and/deeper")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("new"))) << "the check makes nothing";
    EXPECT_FALSE(CanWriteFolder(dir.filePath("file.txt")));
    // No folder can be made under a plain file.
    EXPECT_FALSE(CanWriteFolder(dir.filePath("file.txt/sub")));
    // Hidden entries are listed too, so a leftover hidden probe would also fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"file.txt"})
        << "no probe is left behind";
}

TEST(ViewModes, EveryDrawingModeOnceWithAText) {
    std::set<std::int32_t> seen;
    for (const ViewMode& mode : ViewModes) {
        EXPECT_TRUE(seen.insert(mode.mode).second) << mode.mode;
        EXPECT_NE(std::string(mode.description), "");
        // The lookup returns the address of the table entry itself, not a copy.
        EXPECT_EQ(FindViewMode(mode.mode), &mode);
    }
    for (const std::int32_t mode :
         {dmEdge, dmSourceColor, dmTileColor, dmTileIdColor, dmTileIdOutline, dmTilePhoto,
          dmPriorityNumber, dmPriorityColor, dmFinal, dmAsBuilt, dmHeatMap})
        EXPECT_TRUE(seen.count(mode)) << mode;
    EXPECT_EQ(seen.size(), 11u);
    // Numbers that are not in the table give a null result.
    for (const std::int32_t other : {-1, 1, 32, 42, 52}) EXPECT_FALSE(FindViewMode(other));
    EXPECT_STREQ(FindViewMode(dmFinal)->button, "Tile Pic");
}
