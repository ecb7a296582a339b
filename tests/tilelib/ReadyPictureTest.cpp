// Reading a tile's prepared picture, which may not be far larger than the library's tiles.

#include "PhotoTestSupport.h"

#include "tilelib/ReadyPicture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace phototest;

// The limit is four times the tile on each side: 40 x 30 tiles allow up to 160 x 120, and a turned
// 30 x 40 is fine, while one pixel more on either side is refused. The sparse PNGs keep even 8000
// x 8000 small on disk.
TEST(ReadyPicture, PicturesFarLargerThanTheTilesAreRefusedNamingTheFile) {
    LibraryFolders folders;
    TTilelib lib;
    CreateLibrary(lib, folders, 40, 30);
    EXPECT_EQ(ReadyPictureLimit(lib.cfg), QSize(4 * 40, 4 * 30));
    struct Case {
        int width, height;
        bool read;
    };
    const Case cases[] = {
        {40, 30, true},   {160, 120, true}, {30, 40, true},
        {161, 30, false}, {40, 121, false}, {8000, 8000, false},
    };
    // The count and names are set by hand, so the files are read exactly as written, without any
    // adding.
    lib.Count = int(std::size(cases));
    for (int id = 0; id < lib.Count; ++id) {
        const Case& c = cases[id];
        lib.items[id].name.assign("tile" + std::to_string(id) + ".png");
        QFile file(lib.GetFullName(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(LargeSparsePng(c.width, c.height));
    }
    for (int id = 0; id < lib.Count; ++id) {
        const Case& c = cases[id];
        QImage picture;
        const IoResult read = ReadReadyPicture(lib, id, picture);
        EXPECT_EQ(bool(read), c.read) << c.width << " x " << c.height;
        EXPECT_EQ(picture.isNull(), !c.read);
        if (c.read) continue;
        // A refusal names the tile's file in native separators and the picture's size.
        EXPECT_TRUE(read.message.contains(QDir::toNativeSeparators(lib.GetFullName(id))))
            << read.message.toStdString();
        EXPECT_TRUE(read.message.contains(QStringLiteral("%1 x %2").arg(c.width).arg(c.height)))
            << read.message.toStdString();
    }
}

// The slot has no name, so its full name would be just the folder; the message names the tile
// number instead.
TEST(ReadyPicture, ATileWithoutANameIsNamedNotItsFolder) {
    LibraryFolders folders;
    TTilelib lib;
    CreateLibrary(lib, folders, 40, 30);
    lib.Count = 1;
    QImage picture;
    const IoResult read = ReadReadyPicture(lib, 0, picture);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.message.startsWith(QLatin1String("Tile 0 of the library")))
        << read.message.toStdString();
    EXPECT_TRUE(read.message.contains(QLatin1String("no file name")));
    EXPECT_FALSE(read.message.contains(QLatin1String("directory")));
}

// A zero-filled configuration has no tile size, so both sides stop at MaxTileSide - 1; with a 4000
// width, four times it is held at that same limit, while a 30 height still gives 120.
TEST(ReadyPicture, ALibraryWithoutATileSizeReadsPicturesUpToTheDrawingLimit) {
    TtileLibCfg cfg{};
    EXPECT_EQ(ReadyPictureLimit(cfg), QSize(MaxTileSide - 1, MaxTileSide - 1));
    cfg.widthPx = 4000;
    cfg.heightPx = 30;
    EXPECT_EQ(ReadyPictureLimit(cfg), QSize(MaxTileSide - 1, 120));
}
