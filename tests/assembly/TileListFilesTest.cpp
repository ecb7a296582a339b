// The tile count list written as pictures and as a spreadsheet.

#include "assembly/AssemblyFixtures.h"
#include "output/PictureFile.h"
#include "output/assembly/TileCountList.h"
#include "output/assembly/TileCountWorkbook.h"
#include "output/assembly/TileListImages.h"
#include "tilelib/TileStock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <zip.h>

#include <algorithm>
#include <memory>

namespace {

// The text of one entry of a ZIP archive, empty if it cannot be read.
QByteArray ReadZipEntry(const QString& archive, const char* entry) {
    // zip_discard closes the archive without writing anything back, as the archive is only read.
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(
        zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error), &zip_discard);
    if (!zip) return {};
    zip_stat_t stat;
    // The size from zip_stat sets the buffer, and a read that returns fewer bytes gives an empty
    // result rather than part of the entry.
    if (zip_stat(zip.get(), entry, 0, &stat) != 0) return {};
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(zip.get(), entry, 0),
                                                            &zip_fclose);
    if (!file) return {};
    QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
    if (zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        return {};
    return bytes;
}

// The sheet's cells as "A1=Tile ID", "B2=3", ...: inline strings and numbers.
QStringList SheetCells(const QByteArray& sheetXml) {
    // Only cells holding an inline string or a plain value match, and text is taken as written,
    // without XML entity decoding; one of the two captures is always empty, so appending both
    // gives the cell's content.
    static const QRegularExpression cell(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"[^>]*>(?:<is><t>([^<]*)</t></is>|<v>([^<]*)</v>)</c>"));
    QStringList cells;
    for (const QRegularExpressionMatch& m : cell.globalMatch(QString::fromUtf8(sheetXml)))
        cells << m.captured(1) + QLatin1Char('=') + m.captured(2) + m.captured(3);
    return cells;
}

// A grid world whose library has `tiles` tiles; tiles 0, 1 and 2 are used 4, 1 and 1 times.
void SmallLibrary(DrawWorld& world, int tiles) {
    // Row 0 holds tiles 0, 1, 0 and row 1 holds 0, 0, 2.
    FillGrid(world, 3, 2, 10, tiles,
             [](int x, int y) { return y == 0 ? (x == 1 ? 1 : 0) : (x == 2 ? 2 : 0); });
}

} // namespace

TEST(TileListImages, BlocksOfFiftyTilesGiveOneImageEach) {
    const struct {
        int tiles;
        QStringList files;
        int lastHeight;
    } cases[] = {
        {1, {"TileCountList.jpg0.jpg"}, 32},
        {50, {"TileCountList.jpg0.jpg"}, 50 * 32},
        {51, {"TileCountList.jpg0.jpg", "TileCountList.jpg1.jpg"}, 32},
        {101, {"TileCountList.jpg0.jpg", "TileCountList.jpg1.jpg", "TileCountList.jpg2.jpg"}, 32},
    };
    // An image holds 50 tiles at 32 pixels a row on a 512-wide picture and is named by the chosen
    // name plus the block index and .jpg; 51 tiles make a second image one row, 32 pixels, high.
    for (const auto& c : cases) {
        DrawWorld world;
        SmallLibrary(world, c.tiles);
        QTemporaryDir out;
        const QString chosen = QDir(out.path()).filePath("TileCountList.jpg");
        // TileListImageCount must agree with the files written: ceil(tiles / 50), so 101 tiles
        // give 3.
        EXPECT_EQ(TileListImageCount(*world.library), c.files.size());
        ASSERT_TRUE(WriteTileListImages(*world.project, *world.library, chosen));
        EXPECT_EQ(FilesIn(out.path()), c.files) << c.tiles;
        const QImage first(QDir(out.path()).filePath(c.files.first()));
        EXPECT_EQ(first.size(), QSize(512, std::min(c.tiles, 50) * 32));
        EXPECT_EQ(QImage(QDir(out.path()).filePath(c.files.last())).size(),
                  QSize(512, c.lastHeight));
    }
}

TEST(TileListImages, RowsShowTheThumbnailAndTextInTileOrder) {
    DrawWorld world;
    SmallLibrary(world, 3);
    const std::vector<int> counts = CountTileUse(*world.project, *world.library);
    QImage picture;
    // Block 0 of a three-tile library is a single 96-pixel-high picture with one row per tile,
    // tile t's thumbnail centred at (16, 32t + 16).
    ASSERT_TRUE(DrawTileListImage(*world.library, counts, 0, picture));
    ASSERT_EQ(picture.size(), QSize(512, 96));
    for (int t = 0; t < 3; ++t)
        EXPECT_COLOR_NEAR(PixelAt(picture, 16, 32 * t + 16),
                          QColor::fromRgb(world.library->items[t].ICinfo.ci1.rgb), 2);
    // Text from x = 64 on, nothing right of the text rectangle.
    const auto darkIn = [&](int x0, int x1, int row) {
        // Counts pixels with grey below 128 in columns x0 to x1 - 1 of one 32-pixel row band.
        int dark = 0;
        for (int y = 32 * row; y < 32 * row + 32; ++y)
            for (int x = x0; x < x1; ++x) dark += qGray(picture.pixel(x, y)) < 128;
        return dark;
    };
    for (int row = 0; row < 3; ++row) {
        EXPECT_GT(darkIn(64, 200, row), 0) << row;
        EXPECT_EQ(darkIn(40, 64, row), 0) << row;
        EXPECT_EQ(darkIn(448, 512, row), 0) << row;
    }
    // The count is part of the text: other counts draw another row.
    QImage other;
    std::vector<int> changed = counts;
    changed[1] += 7;
    ASSERT_TRUE(DrawTileListImage(*world.library, changed, 0, other));
    // Only tile 1's count changed, so row 0 must be pixel-identical and row 1 must differ: each
    // row depends on its own tile alone.
    EXPECT_EQ(picture.copy(0, 0, 512, 32), other.copy(0, 0, 512, 32));
    EXPECT_NE(picture.copy(0, 32, 512, 32), other.copy(0, 32, 512, 32));
}

TEST(TileListImages, AnUnwritableFileStopsTheRunAndNamesIt) {
    DrawWorld world;
    // 120 tiles need three images, and a folder named like the second one blocks it.
    SmallLibrary(world, 120);
    QTemporaryDir out;
    ASSERT_TRUE(QDir(out.path()).mkdir("list1.jpg"));
    const IoResult r =
        WriteTileListImages(*world.project, *world.library, QDir(out.path()).filePath("list"));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("list1.jpg")) << r.message.toStdString();
    // The run stops at the failure: the first image stays, and the third is never written.
    EXPECT_EQ(FilesIn(out.path()), QStringList{"list0.jpg"});
}

TEST(TileCountWorkbook, TheSheetHoldsTheHeaderAndARowPerTileAsNumbers) {
    DrawWorld world;
    SmallLibrary(world, 4); // tile 3 is used by no cell
    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath("counts.xlsx");
    ASSERT_TRUE(WriteTileCountWorkbook(*world.project, *world.library, file));
    // Rows follow tile order from row 2, with ID and count as numbers and the full photo path as
    // the file name.
    const QStringList cells = SheetCells(ReadZipEntry(file, "xl/worksheets/sheet1.xml"));
    const QStringList expected = {
        "A1=Tile ID", "B1=Count", "C1=File Name",
        "A2=0",       "B2=4",     "C2=" + world.library->GetFullName(0),
        "A3=1",       "B3=1",     "C3=" + world.library->GetFullName(1),
        "A4=2",       "B4=1",     "C4=" + world.library->GetFullName(2),
        "A5=3",       "B5=0",     "C5=" + world.library->GetFullName(3),
    };
    EXPECT_EQ(cells, expected);
    // The document properties must carry the fixed title checked here.
    EXPECT_TRUE(ReadZipEntry(file, "docProps/core.xml")
                    .contains("<dc:title>Kelduran V2016 Project</dc:title>"));
    EXPECT_EQ(FilesIn(out.path()), QStringList{"counts.xlsx"}); // nothing left behind
}

TEST(TileCountWorkbook, AnExistingFileIsReplacedAndAnUnwritableOneNamed) {
    DrawWorld world;
    SmallLibrary(world, 2);
    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath("counts.xlsx");
    {
        // A non-ZIP file already at the path must be replaced, not refused.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(WriteTileCountWorkbook(*world.project, *world.library, file));
    EXPECT_TRUE(SheetCells(ReadZipEntry(file, "xl/worksheets/sheet1.xml")).contains("B2=4"));

    // A path in a missing folder fails, and the message carries the path.
    const QString nowhere = QDir(out.path()).filePath("missing/counts.xlsx");
    const IoResult r = WriteTileCountWorkbook(*world.project, *world.library, nowhere);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.message.contains("missing/counts.xlsx")) << r.message.toStdString();
}

TEST(TileCountWorkbook, RingOnlyProjectsCountTheSameInListImagesAndSheet) {
    DrawWorld world;
    world.rings(3, 20, 30, 20);
    for (int t = 0; t < 3; ++t) world.addSolidTile(60 * t, 100, 200 - 60 * t);
    const int rings = world.project->cfg.AddonTilesCount;
    // Rings alternate between tiles 0 and 1, so tile 2 stays at zero in every output.
    for (int i = 0; i < rings; ++i) world.project->AddonTiles[i].TileID = i % 2;
    const TileCountList list =
        TileCount_Fill(*world.project, *world.library, TileCountOrder::ByTileId);
    ASSERT_TRUE(list.result);
    EXPECT_GT(list.table[0].Count, 0);
    EXPECT_GT(list.table[1].Count, 0);
    EXPECT_EQ(list.table[2].Count, 0);

    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath("rings.xlsx");
    ASSERT_TRUE(WriteTileCountWorkbook(*world.project, *world.library, file));
    const QStringList cells = SheetCells(ReadZipEntry(file, "xl/worksheets/sheet1.xml"));
    // Each tile's count sits in column B of row ID + 2, the same number the list holds.
    for (const TCountID& e : list.table)
        EXPECT_TRUE(cells.contains(QStringLiteral("B%1=%2").arg(e.ID + 2).arg(e.Count)));

    // The written picture is the list drawn with the list's counts.
    const QString chosen = QDir(out.path()).filePath("list.jpg");
    ASSERT_TRUE(WriteTileListImages(*world.project, *world.library, chosen));
    std::vector<int> listCounts;
    for (const TCountID& e : list.table) listCounts.push_back(e.Count);
    QImage expected;
    // The expected picture is drawn from the list's counts and encoded with a .jpg name; the
    // written file must match it byte for byte, so images and list count ring cells alike.
    ASSERT_TRUE(DrawTileListImage(*world.library, listCounts, 0, expected));
    QByteArray encoded;
    ASSERT_TRUE(EncodeMosaicPicture(expected, "x.jpg", encoded));
    // TileListImageName(chosen, 0) gives the first block's file name, the one the writer used.
    QFile written(TileListImageName(chosen, 0));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), encoded);
}

TEST(TileCountWorkbook, AKnownStockAddsOwnedAndMissingColumns) {
    DrawWorld world;
    SmallLibrary(world, 3); // uses 4, 1 and 1
    TileStock stock;
    QTemporaryDir out;
    const QString file = QDir(out.path()).filePath("counts.xlsx");
    // A fresh stock is unknown, so the sheet keeps its three columns.
    ASSERT_TRUE(WriteTileCountWorkbook(*world.project, *world.library, file, &stock));
    EXPECT_FALSE(SheetCells(ReadZipEntry(file, "xl/worksheets/sheet1.xml")).contains("D1=Owned"))
        << "no columns while the stock is unknown";

    // With stock for tiles 0 and 2, every row gets D and E: tile 0 misses 4 - 3 = 1, tile 1 owns 0
    // and misses 1, and tile 2 owns 5 against 1 used and misses 0.
    stock.setOwned(0, 3);
    stock.setOwned(2, 5);
    ASSERT_TRUE(WriteTileCountWorkbook(*world.project, *world.library, file, &stock));
    const QStringList cells = SheetCells(ReadZipEntry(file, "xl/worksheets/sheet1.xml"));
    for (const char* cell :
         {"D1=Owned", "E1=Missing", "D2=3", "E2=1", "D3=0", "E3=1", "D4=5", "E4=0", "B2=4", "C2="})
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const QString& c) {
            return c.startsWith(cell);
        })) << cell;
}

TEST(TileListImages, AKnownStockWritesOwnedAndMissingIntoTheRows) {
    DrawWorld world;
    SmallLibrary(world, 3);
    const std::vector<int> counts = CountTileUse(*world.project, *world.library);
    TileStock stock;
    QImage plain, unknown, stocked;
    ASSERT_TRUE(DrawTileListImage(*world.library, counts, 0, plain));
    ASSERT_TRUE(DrawTileListImage(*world.library, counts, 0, unknown, &stock));
    // An unknown stock must draw exactly the picture drawn with no stock.
    EXPECT_EQ(plain, unknown);
    stock.setOwned(1, 2);
    ASSERT_TRUE(DrawTileListImage(*world.library, counts, 0, stocked, &stock));
    // Only tile 1 got a figure, yet all three rows change, since with a known stock each row shows
    // owned and missing.
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(plain.copy(0, 32 * row, 512, 32), stocked.copy(0, 32 * row, 512, 32)) << row;
}
