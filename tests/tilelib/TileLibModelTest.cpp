/*
 * Tests the in-memory TTilelib model: its starting state, emptytilelib, exact name lookup with
 * ImgFileExists, ZeroUsecount, and the paths of a tile's prepared and source pictures. Each test
 * builds its own library, mostly with fillLibrary, so no state is shared between tests.
 */
#include "TileLibTestSupport.h"

#include <gtest/gtest.h>

using namespace tilelibtest;

namespace {

TEST(TileLibModel, NewLibraryIsEmptyWithTheDefaultConfiguration) {
    TTilelib lib;
    EXPECT_EQ(lib.Count, 0);
    EXPECT_EQ(lib.cfg.Rootpath.Length, 0);
    EXPECT_EQ(lib.cfg.name.str(), "N/A");
    EXPECT_EQ(lib.cfg.brand.str(), "N/A");
    EXPECT_EQ(lib.cfg.widthPx, 400);
    EXPECT_EQ(lib.cfg.heightPx, 300);
    EXPECT_EQ(lib.cfg.Widthf, 0);
    EXPECT_EQ(lib.cfg.SizeUnit, 0);
    EXPECT_EQ(lib.cfg.DPI, 0);
    // Checking the last slot shows the whole item and flag arrays start cleared, not only the
    // first few.
    EXPECT_EQ(lib.items[TileLibCapacity - 1].name.Length, 0);
    EXPECT_FALSE(lib.ItemEnable[TileLibCapacity - 1]);
}

TEST(TileLibModel, EmptyTilelibClearsConfigurationCountAndEveryName) {
    TTilelib lib;
    fillLibrary(lib, "/libs/caps", "Caps", 5);
    // A name beyond Count and one in the last slot show that emptying clears every slot, not just
    // the first Count.
    lib.items[5].name.assign("half-added.jpg"); // an append that failed before Count was raised
    lib.items[TileLibCapacity - 1].name.assign("last.jpg");
    lib.emptytilelib();

    EXPECT_EQ(lib.Count, 0);
    EXPECT_EQ(lib.cfg.name.str(), "N/A");
    EXPECT_EQ(lib.cfg.Rootpath.Length, 0);
    EXPECT_EQ(lib.cfg.SizeUnit, 0);
    EXPECT_EQ(lib.cfg.widthPx, 400);
    for (const int slot : {0, 4, 5, 6, TileLibCapacity - 1}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(lib.items[slot].name.Length, 0);
        EXPECT_EQ(lib.itemName(slot), QString());
    }
    // fillLibrary sets flag 1 to true, because (1 + 0) % 3 is not 0, and emptying must leave it
    // so.
    EXPECT_TRUE(lib.ItemEnable[1]) << "enable flags are not part of emptying";
}

TEST(TileLibModel, ImgFileExistsComparesExactlyWithinTheTiles) {
    TTilelib lib;
    fillLibrary(lib, "/libs/caps", "Caps", 3);
    // Slot 3 lies beyond Count 3, so its name must not be found.
    lib.items[3].name.assign("beyond.jpg");
    struct Case {
        const char* name;
        bool exists;
    } cases[] = {{"tile0.jpg", true},  {"tile2.jpg", true},   {"Tile0.jpg", false},
                 {"TILE2.JPG", false}, {"tile0.jp", false},   {"tile0.jpg ", false},
                 {"", false},          {"beyond.jpg", false}, {"tile3.jpg", false}};
    for (const Case& c : cases) EXPECT_EQ(lib.ImgFileExists(c.name), c.exists) << c.name;
}

TEST(TileLibModel, ImgFileExistsMatchesLatin1NamesAndNotLongerOnes) {
    TTilelib lib;
    lib.Count = 1;
    // A name holding é is stored so that it still matches the same text and not its plain-ASCII
    // look-alike.
    AssignText(lib.items[0].name, QString::fromUtf8("Café.jpg"));
    EXPECT_TRUE(lib.ImgFileExists(QString::fromUtf8("Café.jpg")));
    EXPECT_FALSE(lib.ImgFileExists(QString::fromUtf8("Cafe.jpg")));

    const QString longName = QString(300, u'x');
    AssignText(lib.items[0].name, longName);
    // A 300-character name is cut to 255 when stored, so the 300-character query no longer matches
    // while a 255-character one does.
    EXPECT_EQ(lib.items[0].name.Length, 255);
    EXPECT_FALSE(lib.ImgFileExists(longName));
    EXPECT_TRUE(lib.ImgFileExists(QString(255, u'x')));
}

TEST(TileLibModel, ZeroUsecountClearsOnlyTheTiles) {
    TTilelib lib;
    fillLibrary(lib, "/libs/caps", "Caps", 4);
    // Slot 4 lies outside Count 4, so its use count of 17 must survive.
    lib.items[4].UseCount = 17;
    lib.ZeroUsecount();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lib.items[i].UseCount, 0) << i;
    EXPECT_EQ(lib.items[4].UseCount, 17);
    // Names are untouched; only use counts are reset.
    EXPECT_EQ(lib.items[2].name.str(), "tile2.jpg");
}

TEST(TileLibModel, TileFilesLieInReadyAndSource) {
    struct Case {
        const char* rootpath;
        const char* ready;
        const char* source;
    } cases[] = {
        {"/libs/caps/", "/libs/caps/ready/cap.png", "/libs/caps/source/cap.png"},
        {"/libs/caps", "/libs/caps/ready/cap.png", "/libs/caps/source/cap.png"},
        {"", "ready/cap.png", "source/cap.png"},
    };
    TTilelib lib;
    // Count 1 makes slot 0 a valid tile for the path lookups.
    lib.Count = 1;
    lib.items[0].name.assign("cap.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rootpath);
        lib.cfg.Rootpath.assign(c.rootpath);
        EXPECT_EQ(lib.GetFullName(0), c.ready);
        EXPECT_EQ(lib.GetsourceName(0), c.source);
    }
    // Ids out of range, -1 and TileLibCapacity, give an empty path instead of a file name.
    EXPECT_EQ(lib.GetFullName(-1), QString());
    EXPECT_EQ(lib.GetsourceName(TileLibCapacity), QString());
}

} // namespace
