#include "PhotoTestSupport.h"

#include "base/ShortText.h"
#include "color/ImgColorInfo.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstring>

using namespace phototest;

namespace {

bool SameInfo(const TimgColorInfo& a, const TimgColorInfo& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class TileLibAdd : public testing::Test {
protected:
    void SetUp() override { CreateLibrary(lib, folders, 40, 30); }

    AddImgResult Add(const QString& name, const QImage& picture) {
        return lib.AddImgFile2(SavePhoto(folders.photos, name, picture));
    }

    LibraryFolders folders;
    TTilelib lib;
};

TEST_F(TileLibAdd, PhotographsBecomeTilesInOrder) {
    const struct {
        const char* name;
        QRgb colour;
        const char* format;
    } photos[] = {{"red.png", qRgb(200, 30, 30), "png"},
                  {"green.jpg", qRgb(30, 200, 30), "jpeg"},
                  {"blue.bmp", qRgb(30, 30, 200), "bmp"}};
    for (const auto& photo : photos) {
        const AddImgResult added = Add(photo.name, Photo(120, 80, photo.colour));
        ASSERT_EQ(added.status, AddStatus::Added) << added.message.toStdString();
        EXPECT_TRUE(added.message.isEmpty());
    }
    ASSERT_EQ(lib.Count, 3);
    for (int id = 0; id < 3; ++id) {
        SCOPED_TRACE(photos[id].name);
        EXPECT_EQ(lib.itemName(id), photos[id].name);
        EXPECT_TRUE(lib.ImgFileExists(photos[id].name));
        EXPECT_EQ(ReadBytes(lib.GetsourceName(id)),
                  ReadBytes(QDir(folders.photos).filePath(photos[id].name)))
            << "the photograph is copied as it is";

        QImageReader ready(lib.GetFullName(id));
        EXPECT_EQ(ready.size(), QSize(40, 30));
        EXPECT_EQ(ready.format(), photos[id].format) << "the extension chooses the format";

        const TTileItem& tile = lib.items[id];
        EXPECT_TRUE(SameInfo(tile.ICinfoRot[0], tile.ICinfo));
        // The colour of the photograph dominates the corners of the prepared picture.
        const TColorInfo15& corner = tile.ICinfo.ci64[7];
        const int channels[] = {corner.rgba.r, corner.rgba.g, corner.rgba.b};
        const int wanted[] = {qRed(photos[id].colour), qGreen(photos[id].colour),
                              qBlue(photos[id].colour)};
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(channels[c], wanted[c], 12);
    }
    EXPECT_FALSE(SameInfo(lib.items[0].ICinfo, lib.items[1].ICinfo));
}

// The prepared picture is the photograph's centre: a 1200 x 800 photograph for 400 x 300 tiles
// loses 66 2/3 columns on each side.
TEST(TileLibAddPrepared, PhotographIsCutToTheTileAspectAndScaled) {
    LibraryFolders folders;
    TTilelib lib;
    CreateLibrary(lib, folders, 400, 300);
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(qRgb(0, 200, 0));
    {
        QPainter canvas(&photo);
        canvas.fillRect(0, 0, 62, 800, Qt::red);
        canvas.fillRect(1138, 0, 62, 800, Qt::red);
    }
    ASSERT_TRUE(lib.AddImgFile2(SavePhoto(folders.photos, "wide.png", photo)));
    const QImage ready(lib.GetFullName(0));
    ASSERT_EQ(ready.size(), QSize(400, 300));
    const QImage rgb = ready.convertToFormat(QImage::Format_RGB32);
    for (const int x : {0, 399})
        EXPECT_EQ(reinterpret_cast<const QRgb*>(rgb.constScanLine(150))[x], qRgb(0, 200, 0));
}

namespace {

// JPEG bytes with an EXIF block that gives the orientation (6: shown turned 90 degrees clockwise).
QByteArray WithExifOrientation(const QByteArray& jpeg, std::uint8_t orientation) {
    const char tiff[] = {'I',  'I',  42, 0, 8, 0, 0, 0, // header, first IFD at 8
                         1,    0,                       // one entry
                         0x12, 0x01, 3,  0, 1, 0, 0, 0, char(orientation), 0, 0, 0, // orientation
                         0,    0,    0,  0};                                        // no next IFD
    QByteArray app1("\xFF\xE1", 2);
    const int length = 2 + 6 + int(sizeof tiff);
    app1.append(char(length >> 8)).append(char(length & 0xFF));
    app1.append("Exif\0\0", 6).append(tiff, sizeof tiff);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}

} // namespace

// A photograph taken with the camera turned is stored sideways with an orientation that says so;
// it becomes a tile the right way up, as the source picture of a mosaic does.
TEST(TileLibAddPrepared, PhotographIsTurnedUprightByItsExifOrientation) {
    LibraryFolders folders;
    TTilelib lib;
    CreateLibrary(lib, folders, 60, 60);
    QImage sideways(60, 40, QImage::Format_RGB32); // left half red, right half blue
    sideways.fill(qRgb(0, 0, 255));
    QPainter(&sideways).fillRect(0, 0, 30, 40, Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sideways.save(&buffer, "JPG", 95));
    ASSERT_TRUE(
        lib.AddImgFile2(WriteBytes(folders.photos, "turned.jpg", WithExifOrientation(jpeg, 6))));

    // Turned upright the red half is on top: the bottom quadrants are blue.
    const TTileItem& tile = lib.items[0];
    for (const int q : {0, 1}) EXPECT_GT(tile.ICinfo.ci4[q].rgba.r, 200) << q;
    for (const int q : {2, 3}) EXPECT_GT(tile.ICinfo.ci4[q].rgba.b, 200) << q;
}

// Turned copies: entry k is the picture turned clockwise by k * 60 degrees, on black.
TEST(TileLibAddPrepared, TurnedDescriptionsFollowTheTurnClockwise) {
    LibraryFolders folders;
    TTilelib lib;
    CreateLibrary(lib, folders, 60, 60);
    QImage photo(60, 60, QImage::Format_RGB32);
    photo.fill(qRgb(0, 0, 255));
    QPainter(&photo).fillRect(0, 0, 60, 30, Qt::red); // top half red
    ASSERT_TRUE(lib.AddImgFile2(SavePhoto(folders.photos, "halves.png", photo)));
    const TTileItem& tile = lib.items[0];

    const auto red = [](const TColorInfo15& c) { return int{c.rgba.r}; };
    // Turned by 60 the red half points to the upper right, by 300 to the upper left.
    EXPECT_GT(red(tile.ICinfoRot[1].ci4[1]), red(tile.ICinfoRot[1].ci4[0]) + 40);
    EXPECT_GT(red(tile.ICinfoRot[5].ci4[0]), red(tile.ICinfoRot[5].ci4[1]) + 40);
    // By 180 the red half is at the bottom.
    EXPECT_GT(red(tile.ICinfoRot[3].ci4[2]), 200);
    EXPECT_LT(red(tile.ICinfoRot[3].ci4[0]), 50);
    // The corners of the larger turned picture are black.
    for (const int k : {1, 2, 4, 5}) {
        const Trgba corner = tile.ICinfoRot[k].ci64[0].rgba;
        EXPECT_LT(corner.r + corner.g + corner.b, 60) << k;
    }
}

TEST_F(TileLibAdd, UndecodablePhotographIsReportedByNameAndAddsNothing) {
    ASSERT_TRUE(Add("first.png", Photo(30, 30, qRgb(9, 9, 9))));
    const QString broken = WriteBytes(folders.photos, "broken.jpg", "this is no picture");
    const AddImgResult failed = lib.AddImgFile2(broken);
    EXPECT_EQ(failed.status, AddStatus::Failed);
    EXPECT_TRUE(failed.message.contains("broken.jpg")) << failed.message.toStdString();
    EXPECT_EQ(lib.Count, 1);
    EXPECT_FALSE(lib.ImgFileExists("broken.jpg"));
    EXPECT_EQ(lib.itemName(1), "broken.jpg")
        << "the slot keeps the name, as the tile is not counted";
    EXPECT_TRUE(QFileInfo(lib.GetsourceName(1)).isFile()) << "the copy stays";
    EXPECT_FALSE(QFileInfo(lib.GetFullName(1)).exists());

    // The next photograph takes the slot over completely.
    const AddImgResult next = Add("second.png", Photo(30, 30, qRgb(250, 250, 0)));
    ASSERT_EQ(next.status, AddStatus::Added) << next.message.toStdString();
    EXPECT_EQ(lib.Count, 2);
    EXPECT_EQ(lib.itemName(1), "second.png");
    EXPECT_TRUE(SameInfo(lib.items[1].ICinfoRot[0], lib.items[1].ICinfo));
    EXPECT_GT(lib.items[1].ICinfo.ci1.rgba.r, 200);
}

TEST_F(TileLibAdd, MissingPhotographIsReportedByName) {
    const AddImgResult failed = lib.AddImgFile2(QDir(folders.photos).filePath("gone.png"));
    EXPECT_EQ(failed.status, AddStatus::Failed);
    EXPECT_TRUE(failed.message.contains("gone.png")) << failed.message.toStdString();
    EXPECT_EQ(lib.Count, 0);
}

// Qt reads GIF but does not write it: the prepared picture cannot be saved under the name.
TEST_F(TileLibAdd, FormatThatCannotBeWrittenIsReported) {
    const unsigned char oneRedPixel[] = {
        'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, // screen, 2-colour table
        255,  0,   0,   0,   0,   0,                           // red, black
        0x2C, 0,   0,   0,   0,   1,   0, 1, 0, 0, 2,    2, 0x44, 1, 0, 0x3B}; // one pixel, end
    const QString gif =
        WriteBytes(folders.photos, "cap.gif",
                   QByteArray(reinterpret_cast<const char*>(oneRedPixel), sizeof oneRedPixel));
    ASSERT_FALSE(QImage(gif).isNull());
    const AddImgResult failed = lib.AddImgFile2(gif);
    EXPECT_EQ(failed.status, AddStatus::Failed);
    EXPECT_TRUE(failed.message.contains("cap.gif")) << failed.message.toStdString();
    EXPECT_EQ(lib.Count, 0);
}

TEST_F(TileLibAdd, PhotographFromTheLibrarysOwnSourceFolderStays) {
    ASSERT_TRUE(Add("own.png", Photo(30, 30, qRgb(0, 90, 180))));
    const QString inSource = lib.GetsourceName(0);
    const QByteArray bytes = ReadBytes(inSource);
    const AddImgResult again = lib.AddImgFile2(inSource);
    ASSERT_EQ(again.status, AddStatus::Added) << again.message.toStdString();
    EXPECT_EQ(ReadBytes(inSource), bytes);
}

TEST_F(TileLibAdd, ReplacesAnOlderFileOfTheSameNameInSource) {
    ASSERT_TRUE(Add("same.png", Photo(30, 30, qRgb(255, 0, 0))));
    const QString other = QDir(folders.root.path()).filePath("other");
    QDir().mkpath(other);
    const QString newer = SavePhoto(other, "same.png", Photo(30, 30, qRgb(0, 0, 255)));
    ASSERT_TRUE(lib.AddImgFile2(newer)); // the editor would skip it; the method itself replaces
    EXPECT_EQ(ReadBytes(lib.GetsourceName(1)), ReadBytes(newer));
}

// The 1999th photograph is added, the 2000th refused without a message and without a trace.
TEST_F(TileLibAdd, LibraryGrowsToAtMost1999Tiles) {
    lib.Count = MaxAddedTiles - 1; // slots below stay empty; only slot 1998 is written next
    const AddImgResult last = Add("last.png", Photo(20, 20, qRgb(10, 20, 30)));
    ASSERT_EQ(last.status, AddStatus::Added) << last.message.toStdString();
    EXPECT_EQ(lib.Count, 1999);
    EXPECT_EQ(lib.itemName(1998), "last.png");

    const AddImgResult refused = Add("refused.png", Photo(20, 20, qRgb(40, 50, 60)));
    EXPECT_EQ(refused.status, AddStatus::LibraryFull);
    EXPECT_TRUE(refused.message.isEmpty());
    EXPECT_FALSE(refused);
    EXPECT_EQ(lib.Count, 1999);
    EXPECT_EQ(lib.items[1999].name.Length, 0);
    EXPECT_FALSE(QFileInfo(QDir(folders.library).filePath("source/refused.png")).exists());
}

TEST_F(TileLibAdd, LibraryWithoutATileSizeRefusesWithAMessage) {
    lib.cfg.widthPx = 0;
    const AddImgResult failed = Add("any.png", Photo(20, 20, qRgb(1, 1, 1)));
    EXPECT_EQ(failed.status, AddStatus::Failed);
    EXPECT_FALSE(failed.message.isEmpty());
    EXPECT_EQ(lib.Count, 0);
}

} // namespace
