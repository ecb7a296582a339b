/*
 * Tests ApplyTileCrop on a library of one tile. The crop is given in the source photograph's
 * pixels; a crop that works rewrites the tile's ready picture at the tile size and recomputes the
 * tile's colour description in memory, while the library's data file is left as it was. Refused
 * crops must leave both the ready picture and the item bytes as they were.
 */
#include "PhotoTestSupport.h"

#include "tilelib/TileCrop.h"
#include "tilelib/TileLibFolder.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace phototest;

namespace {

// A library of 40 x 30 tiles holding one photograph: red on its left half, blue on its right.
struct OneTileLibrary {
    LibraryFolders folders;
    std::unique_ptr<TTilelib> lib = std::make_unique<TTilelib>();

    OneTileLibrary() {
        CreateLibrary(*lib, folders, 40, 30);
        QImage photo(400, 300, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QPainter(&photo).fillRect(0, 0, 200, 300, Qt::red);
        // The library is saved once here so its data file can be compared after a crop.
        EXPECT_TRUE(lib->AddImgFile2(SavePhoto(folders.photos, "halves.png", photo)));
        EXPECT_TRUE(lib->SaveTilelib().ok);
    }
};

} // namespace

TEST(ApplyTileCrop, MakesTheCropTheTilesPictureAndDescription) {
    OneTileLibrary library;
    TTilelib& lib = *library.lib;
    const QByteArray saved = ReadBytes(LibDataFile(library.folders.library));
    const TimgColorInfo before = lib.items[0].ICinfo;

    // (0, 0, 160, 120) lies inside the red half of the 400 x 300 photograph, so the 40 x 30 result
    // is red to its corners, the colour description turns red, and the first rotation entry equals
    // it.
    ASSERT_TRUE(ApplyTileCrop(lib, 0, QRectF(0, 0, 160, 120)).ok);
    const QImage ready(lib.GetFullName(0));
    ASSERT_EQ(ready.size(), QSize(40, 30));
    EXPECT_EQ(ready.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(ready.pixel(35, 25), qRgb(255, 0, 0));
    EXPECT_NE(std::memcmp(&before, &lib.items[0].ICinfo, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&lib.items[0].ICinfo, &lib.items[0].ICinfoRot[0], sizeof before), 0);
    EXPECT_EQ(lib.items[0].ICinfo.ci1.rgb & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadBytes(LibDataFile(library.folders.library)), saved) << "saved on Save Changes";

    // (240, 60, 120, 90) lies inside the blue half, so the new picture is blue.
    ASSERT_TRUE(ApplyTileCrop(lib, 0, QRectF(240, 60, 120, 90)).ok);
    EXPECT_EQ(QImage(lib.GetFullName(0)).pixel(20, 15), qRgb(0, 0, 255));
}

TEST(ApplyTileCrop, RefusesWhatItCannotDoAndChangesNothing) {
    OneTileLibrary library;
    TTilelib& lib = *library.lib;
    const QByteArray ready = ReadBytes(lib.GetFullName(0));
    const TTileItem item = lib.items[0];
    const auto unchanged = [&] {
        EXPECT_EQ(ReadBytes(lib.GetFullName(0)), ready);
        EXPECT_EQ(std::memcmp(&item, &lib.items[0], sizeof item), 0);
    };
    // Index 1 is past the single tile and -1 is before it; both are refused.
    EXPECT_FALSE(ApplyTileCrop(lib, 1, QRectF(0, 0, 10, 10)).ok);
    EXPECT_FALSE(ApplyTileCrop(lib, -1, QRectF(0, 0, 10, 10)).ok);
    const IoResult outside = ApplyTileCrop(lib, 0, QRectF(500, 400, 10, 10));
    EXPECT_EQ(outside.message, "The crop lies outside the photograph.");
    unchanged();
    // With the source photograph gone the crop fails, so the crop is read from the source, not
    // from the ready picture.
    ASSERT_TRUE(QFile::remove(lib.GetsourceName(0)));
    EXPECT_FALSE(ApplyTileCrop(lib, 0, QRectF(0, 0, 10, 10)).ok);
    unchanged();
}
