/*
 * Tests CreateTileLib and EmptyLibraryPlaceholder. CreateTileLib makes a library folder with
 * source and ready subfolders, a data file of fixed size and a 512 x 512 placeholder preview.
 * EmptyLibraryPlaceholder draws that preview. The data file is read back with ReadLibCount and
 * ReadLibCfg and compared with the TileSizeSettings that were passed in. Two helpers count
 * light-blue pixels per row and then the runs of such rows, so the placeholder's lines of text can
 * be counted without reading the text.
 */
#include "PhotoTestSupport.h"

#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace phototest;

namespace {

TEST(CreateTileLib, MakesTheFoldersAnEmptyLibraryFileAndThePlaceholderPreview) {
    LibraryFolders folders;
    TTilelib lib;
    // Count starts non-zero to show that creating a library resets it to 0.
    lib.Count = 3; // left over from an earlier library
    // The six values come back as Widthf, Heightf, SizeUnit, DPI, widthPx and heightPx, as checked
    // below.
    const TileSizeSettings size{30, 20, TileUnitMillimetre, 254, 300, 200};
    const IoResult created = CreateTileLib(lib, folders.library, "My caps", size);
    ASSERT_TRUE(created.ok) << created.message.toStdString();

    EXPECT_TRUE(QFileInfo(folders.library + "/source").isDir());
    EXPECT_TRUE(QFileInfo(folders.library + "/ready").isDir());
    const QString data = LibDataFile(folders.library);
    // The data file has its full fixed size even while it holds no tiles.
    EXPECT_EQ(QFileInfo(data).size(), TileLibFile::Size);
    EXPECT_EQ(ReadLibCount(data), 0);

    const TtileLibCfg cfg = ReadLibCfg(data);
    EXPECT_EQ(ToQString(cfg.name), "My caps");
    // No brand is given, so the file carries "N/A".
    EXPECT_EQ(ToQString(cfg.brand), "N/A");
    EXPECT_EQ(cfg.Widthf, 30);
    EXPECT_EQ(cfg.Heightf, 20);
    EXPECT_EQ(cfg.SizeUnit, TileUnitMillimetre);
    EXPECT_EQ(cfg.DPI, 254);
    EXPECT_EQ(cfg.widthPx, 300);
    EXPECT_EQ(cfg.heightPx, 200);
    EXPECT_EQ(lib.Count, 0);
    EXPECT_EQ(lib.rootFolder(), JoinPath(folders.library, QString()));

    const QImage preview(LibPreviewFile(folders.library));
    EXPECT_EQ(preview.size(), QSize(512, 512));
}

TEST(CreateTileLib, ParentFoldersAreCreatedAndAnUnwritableFolderIsReported) {
    LibraryFolders folders;
    TTilelib lib;
    const QString nested = folders.root.filePath("a/b/caps");
    EXPECT_TRUE(CreateTileLib(lib, nested, "Nested", PixelTiles(40, 30)).ok);
    EXPECT_TRUE(IsTileLibFolder(nested));

    // A plain file stands where the folder should be. The message must name it and give the
    // system's reason, "Not a directory".
    const QString blocker = WriteBytes(folders.root.path(), "file", "not a folder");
    const IoResult refused = CreateTileLib(lib, blocker, "Blocked", PixelTiles(40, 30));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("file")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("Not a directory")) << "the reason";
}

// Light-blue pixels per row of the placeholder.
std::vector<int> BlueRows(const QImage& sheet) {
    const QImage rgb = sheet.convertToFormat(QImage::Format_RGB32);
    std::vector<int> counts(rgb.height(), 0);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (qBlue(line[x]) > 200 && qRed(line[x]) < 180 && qBlue(line[x]) - qRed(line[x]) > 60)
                ++counts[y];
    }
    return counts;
}

// Separate runs of rows that hold text.
int TextLines(const std::vector<int>& rowCounts) {
    int lines = 0;
    bool inLine = false;
    for (const int count : rowCounts) {
        // A line is counted at each step from a row without such pixels to a row with some. Row
        // counts 0, 3, 4, 0, 2 give 2 lines.
        if (count > 0 && !inLine) ++lines;
        inLine = count > 0;
    }
    return lines;
}

TEST(EmptyLibraryPlaceholder, ReadsInLightBlueOnThreeLines) {
    int argc = 1;
    char name[] = "test_tilelib";
    char* argv[] = {name, nullptr};
    // The application object is destroyed when this test ends, which the next test relies on when
    // it asserts that no instance exists.
    QGuiApplication app(argc, argv);
    const QImage sheet = EmptyLibraryPlaceholder();
    ASSERT_EQ(sheet.size(), QSize(512, 512));
    EXPECT_EQ(TextLines(BlueRows(sheet)), 3);
}

TEST(EmptyLibraryPlaceholder, WithoutAGuiApplicationIsPlainWhite) {
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    const QImage sheet = EmptyLibraryPlaceholder();
    ASSERT_EQ(sheet.size(), QSize(512, 512));
    // Without a GUI application the placeholder is drawn with no light-blue text at all.
    EXPECT_EQ(TextLines(BlueRows(sheet)), 0);
}

TEST(CreateTileLib, TilesTooLargeToDrawAreRefusedBeforeAnythingIsWritten) {
    // Each pair has one side of at least 8192, while 8191 x 10 is accepted below, so 8192 in
    // either direction is the first size refused. The message must give the size as "w x h", and
    // no data file may be left.
    for (const auto& [w, h] : {std::pair{8192, 100}, {100, 8192}, {240000, 240000}}) {
        LibraryFolders folders;
        TTilelib lib;
        const TileSizeSettings size{400, 400, TileUnitInch, 600, w, h};
        const IoResult created = CreateTileLib(lib, folders.library, "Huge caps", size);
        EXPECT_FALSE(created.ok) << w << " x " << h;
        EXPECT_TRUE(created.message.contains(QStringLiteral("%1 x %2").arg(w).arg(h)))
            << created.message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(LibDataFile(folders.library)));
    }
    LibraryFolders folders;
    TTilelib lib;
    EXPECT_TRUE(CreateTileLib(lib, folders.library, "Large caps", PixelTiles(8191, 10)).ok);
}

} // namespace
