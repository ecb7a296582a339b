/*
 * Tests the tile library folder helpers: joining the data and preview file names onto a folder,
 * recognising a folder as a library, reading the stored configuration and tile count from a whole,
 * missing or cut-short data file, and gathering the libraries under two roots with ListTileLibs.
 * The on-disk tests share a fixture that owns two temporary roots and one TTilelib writer.
 * makeFolder fills that writer and saves it into the new folder, so each call replaces the
 * writer's contents and writer.cfg always matches the library made last.
 */
#include "TileLibTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tilelibtest;

namespace {

// A trailing slash on the folder gives the same names as none, and an empty folder gives bare file
// names with no leading slash.
TEST(TileLibFolder, FileNamesJoinTheFolder) {
    struct Case {
        const char* folder;
        const char* data;
        const char* preview;
    } cases[] = {
        {"/libs/caps", "/libs/caps/imagelib.dat", "/libs/caps/preview.jpg"},
        {"/libs/caps/", "/libs/caps/imagelib.dat", "/libs/caps/preview.jpg"},
        {"", "imagelib.dat", "preview.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LibDataFile(c.folder), c.data);
        EXPECT_EQ(LibPreviewFile(c.folder), c.preview);
    }
}

class TileLibFolderOnDisk : public ::testing::Test {
protected:
    // Every on-disk test needs both roots, so the test stops here before any folder is made if
    // either could not be created.
    void SetUp() override { ASSERT_TRUE(first.isValid() && second.isValid()); }

    // Creates root/folder with a library named name in it (no library when name is null).
    QString makeFolder(const QTemporaryDir& root, const char* folder, const char* name,
                       int count = 0) {
        const QString path = root.filePath(folder);
        EXPECT_TRUE(QDir().mkpath(path));
        if (name) {
            // fillLibrary overwrites the shared writer, which is why tests that compare against
            // writer.cfg read the file of the library they just made.
            fillLibrary(writer, path, name, count);
            EXPECT_TRUE(writer.SaveTilelib().ok);
        }
        return path;
    }

    TTilelib writer;
    QTemporaryDir first;
    QTemporaryDir second;
};

TEST_F(TileLibFolderOnDisk, TileLibFolderNeedsAnImagelibFile) {
    const QString library = makeFolder(first, "library", "Caps");
    const QString plain = makeFolder(first, "plain", nullptr);
    const QString decoy = makeFolder(first, "decoy", nullptr);
    // A directory standing at the data file's path, so recognition must require a file there and
    // not just any entry with that name.
    ASSERT_TRUE(QDir().mkpath(LibDataFile(decoy))); // a folder named imagelib.dat

    EXPECT_TRUE(IsTileLibFolder(library));
    EXPECT_TRUE(IsTileLibFolder(library + "/"));
    EXPECT_FALSE(IsTileLibFolder(plain));
    EXPECT_FALSE(IsTileLibFolder(decoy));
    // A folder that does not exist is simply not a library; no error is expected.
    EXPECT_FALSE(IsTileLibFolder(first.filePath("missing")));
}

// A missing file is not an error: both reads fall back to the values a new TTilelib starts with.
TEST_F(TileLibFolderOnDisk, ReadLibCfgAndCountOfAMissingFileGiveTheDefaults) {
    const QString missing = LibDataFile(first.filePath("missing"));
    const TtileLibCfg cfg = ReadLibCfg(missing);
    EXPECT_EQ(cfg.name.str(), "N/A");
    EXPECT_EQ(cfg.widthPx, 400);
    EXPECT_EQ(cfg.heightPx, 300);
    EXPECT_EQ(ReadLibCount(missing), 0);
}

TEST_F(TileLibFolderOnDisk, ReadLibCfgAndCountReadTheStoredValues) {
    const QString file = LibDataFile(makeFolder(first, "caps", "Bottle caps", 6));
    const TtileLibCfg cfg = ReadLibCfg(file);
    // Comparing every byte of the configuration checks that the read returns the stored block
    // exactly as SaveTilelib wrote it.
    EXPECT_EQ(std::memcmp(&cfg, &writer.cfg, sizeof cfg), 0);
    EXPECT_EQ(cfg.name.str(), "Bottle caps");
    EXPECT_EQ(cfg.SizeUnit, TileUnitMillimetre);
    EXPECT_EQ(ReadLibCount(file), 6);
    // A library saved with no tiles reads back a count of 0, the same value a missing file gives.
    EXPECT_EQ(ReadLibCount(LibDataFile(makeFolder(first, "empty", "Empty", 0))), 0);
}

TEST_F(TileLibFolderOnDisk, ReadLibCfgAndCountOfAShortFileReadAsFarAsItGoes) {
    struct Case {
        qint64 length;
        std::int32_t count;
    } cases[] = {{0, 0}, {300, 0}, {796, 0}, {797, 6}, {800, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const QByteArray folder = "cut" + QByteArray::number(c.length);
        const QString cut = LibDataFile(makeFolder(first, folder.constData(), "Bottle caps", 6));
        ASSERT_TRUE(QFile::resize(cut, c.length));

        // The expected configuration is the stored bytes up to the cut followed by default bytes,
        // so a cut at 300 keeps the first 300 stored bytes and defaults after them.
        TtileLibCfg expected = DefaultTileLibCfg();
        std::memcpy(&expected, &writer.cfg, std::min<qint64>(c.length, sizeof expected));
        const TtileLibCfg cfg = ReadLibCfg(cut);
        EXPECT_EQ(std::memcmp(&cfg, &expected, sizeof cfg), 0);
        EXPECT_EQ(ReadLibCount(cut), c.count);
    }
}

// Within each root, entries are ordered by folder name ignoring case (Alpha, beta, Delta), not by
// display name, and the first root's entries come before the second's. A folder without a data
// file and a plain file are skipped, and a repeated display name is kept.
TEST_F(TileLibFolderOnDisk, ListTileLibsListsBothRootsInCaseInsensitiveOrder) {
    makeFolder(first, "beta", "Beta caps");
    makeFolder(first, "Alpha", "Alpha caps");
    makeFolder(first, "gamma", nullptr);
    makeFolder(first, "Delta", "Alpha caps"); // same display name as another library
    QFile stray(first.filePath("Aardvark"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly)); // a file, not a folder
    stray.close();
    makeFolder(second, "zeta", "Zeta");
    makeFolder(second, "Epsilon", "Eps");
    makeFolder(second, "epsilon two", "Eps 2");

    // The lists start with stale entries of different lengths; the call must replace them and not
    // append to them.
    QStringList names{"stale"};
    QStringList paths{"stale", "entries"};
    ListTileLibs(first.path(), second.path(), names, paths);

    EXPECT_EQ(names,
              QStringList({"Alpha caps", "Beta caps", "Alpha caps", "Eps", "Eps 2", "Zeta"}));
    EXPECT_EQ(paths, QStringList({first.filePath("Alpha"), first.filePath("beta"),
                                  first.filePath("Delta"), second.filePath("Epsilon"),
                                  second.filePath("epsilon two"), second.filePath("zeta")}));
}

// Hidden folders whose names contain -unpacking- or .saving- are left out, while a plain hidden
// folder is listed; it comes first because '.' sorts before 'C'.
TEST_F(TileLibFolderOnDisk, ListTileLibsLeavesOutFoldersBeingWritten) {
    makeFolder(second, ".CapsLib2020_6R-unpacking-Ab12Cd", "Caps being unpacked");
    makeFolder(second, ".mine.saving-Xy34Zw", "Caps being saved");
    makeFolder(second, ".hidden", "Hidden caps");
    makeFolder(second, "CapsLib2020_6R", "Caps");
    QStringList names;
    QStringList paths;
    ListTileLibs(first.path(), second.path(), names, paths);
    EXPECT_EQ(names, (QStringList{"Hidden caps", "Caps"}));
}

TEST_F(TileLibFolderOnDisk, ListTileLibsSkipsAMissingRoot) {
    makeFolder(second, "caps", "Caps");
    QStringList names;
    QStringList paths;
    // A root that does not exist adds nothing and does not stop the other root from being listed.
    ListTileLibs(first.filePath("missing"), second.path(), names, paths);
    EXPECT_EQ(names, QStringList{"Caps"});
    EXPECT_EQ(paths, QStringList{second.filePath("caps")});
}

} // namespace
