#include "PhotoTestSupport.h"

#include "base/LimitedFileSize.h"

#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace phototest;

namespace {

QRgb PixelOf(const QImage& rgb32, int x, int y) {
    return reinterpret_cast<const QRgb*>(rgb32.constScanLine(y))[x];
}

bool Near(QRgb a, QRgb b) {
    constexpr int JpegTolerance = 16;
    return std::abs(qRed(a) - qRed(b)) <= JpegTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= JpegTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= JpegTolerance;
}

constexpr QRgb White = 0xFFFFFFFF;

// A library of 150 tiles whose prepared pictures are 40 x 30 in a colour per tile: tiles below 100
// dark red, the others dark green. Names and pictures are written directly into the tiles that
// Count includes.
class TileLibPreview : public testing::Test {
protected:
    void SetUp() override {
        CreateLibrary(lib, folders, 40, 30);
        lib.Count = 150;
        for (int id = 0; id < lib.Count; ++id) {
            lib.items[id].name.assign("tile" + std::to_string(id) + ".png");
            QImage ready(40, 30, QImage::Format_RGB32);
            ready.fill(id < 100 ? DarkRed : DarkGreen);
            ASSERT_TRUE(ready.save(lib.GetFullName(id)));
        }
    }

    QImage Sheet() const {
        return QImage(LibPreviewFile(folders.library)).convertToFormat(QImage::Format_RGB32);
    }

    static constexpr QRgb DarkRed = 0xFF901010;
    static constexpr QRgb DarkGreen = 0xFF109010;
    LibraryFolders folders;
    TTilelib lib;
};

TEST_F(TileLibPreview, ShowsTheFirstHundredTilesFittedIntoSquares) {
    ASSERT_TRUE(QFile::remove(lib.GetFullName(42)));
    const IoResult built = lib.BuildPreview();
    ASSERT_TRUE(built.ok) << built.message.toStdString();
    const QImage sheet = Sheet();
    ASSERT_EQ(sheet.size(), QSize(1000, 1000));

    for (int id = 0; id < 100; ++id) {
        SCOPED_TRACE(id);
        const int left = 100 * (id % 10);
        const int top = 100 * (id / 10);
        const QRgb expected = id == 42 ? White : DarkRed;
        EXPECT_TRUE(Near(PixelOf(sheet, left + 50, top + 50), expected));
        // 40 x 30 fitted into 90 x 90 is 90 x 67, centred: white above and below it.
        EXPECT_TRUE(Near(PixelOf(sheet, left + 50, top + 5 + 4), White));
        EXPECT_TRUE(Near(PixelOf(sheet, left + 50, top + 5 + 86), White));
        EXPECT_TRUE(Near(PixelOf(sheet, left + 2, top + 50), White)) << "the margin";
    }
    // No tile from 100 on is drawn anywhere: no green pixel on the whole sheet.
    for (int y = 0; y < 1000; y += 3)
        for (int x = 0; x < 1000; x += 3) {
            const QRgb p = PixelOf(sheet, x, y);
            ASSERT_FALSE(qGreen(p) > qRed(p) + 40) << x << "," << y;
        }
}

TEST_F(TileLibPreview, EmptyLibraryGivesAWhiteSheet) {
    lib.Count = 0;
    ASSERT_TRUE(lib.BuildPreview().ok);
    const QImage sheet = Sheet();
    EXPECT_TRUE(Near(PixelOf(sheet, 50, 50), White));
    EXPECT_TRUE(Near(PixelOf(sheet, 950, 950), White));
}

TEST_F(TileLibPreview, UnwritableFolderIsReported) {
    AssignText(lib.cfg.Rootpath, folders.root.filePath("missing/"));
    const IoResult failed = lib.BuildPreview();
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains("preview.jpg")) << failed.message.toStdString();
}

// A preview that cannot be written whole (here a limit on file sizes stands in for a full disk)
// leaves the one before as it was, and the message gives the system's reason.
TEST_F(TileLibPreview, AFailedWriteKeepsTheOldPreviewAndSaysWhy) {
    const QString preview = LibPreviewFile(folders.library);
    const QByteArray old = ReadBytes(preview);
    ASSERT_FALSE(old.isEmpty());
    const IoResult failed = [&] {
        const LimitedFileSize fullDisk(4096);
        return lib.BuildPreview();
    }();
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.message.contains("File too large")) << failed.message.toStdString();
    EXPECT_EQ(ReadBytes(preview), old);
}

} // namespace

TEST_F(TileLibPreview, APictureFarLargerThanTheTilesIsLeftWhiteAndNamed) {
    QFile huge(lib.GetFullName(7));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(LargeSparsePng(8000, 8000));
    huge.close();
    const IoResult built = lib.BuildPreview();
    ASSERT_TRUE(built) << built.message.toStdString();
    EXPECT_TRUE(built.message.contains(QDir::toNativeSeparators(lib.GetFullName(7))))
        << built.message.toStdString();
    EXPECT_TRUE(built.message.contains(QLatin1String("8000 x 8000")));
    const QImage sheet = Sheet();
    EXPECT_TRUE(Near(PixelOf(sheet, 750, 50), White)) << "tile 7's square";
    EXPECT_TRUE(Near(PixelOf(sheet, 650, 50), DarkRed)) << "tile 6's square";
}
