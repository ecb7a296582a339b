/*
 * Checks how tile use is counted over grid and ring cells, how the count table is ordered, and how
 * it becomes list rows. CountTileUse gives one count per library tile, and TileCount_Table sorts
 * those by count or keeps tile order. TileCount_Fill turns each entry into a row with text,
 * thumbnail and check mark, and ApplyTileChecks writes check marks back to the library by table
 * position. A known stock adds owned and missing figures to the row texts.
 */
#include "assembly/AssemblyFixtures.h"
#include "output/assembly/TileCountList.h"
#include "tilelib/TileStock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Entry i gets ID i and count counts[i], so IDs match positions before any sort.
std::vector<TCountID> TableOf(const std::vector<int>& counts) {
    std::vector<TCountID> table;
    for (int i = 0; i < static_cast<int>(counts.size()); ++i) table.push_back({i, counts[i]});
    return table;
}

std::vector<int> IdsOf(const std::vector<TCountID>& table) {
    std::vector<int> ids;
    for (const TCountID& e : table) ids.push_back(e.ID);
    return ids;
}

} // namespace

TEST(TileCountOrder, TheExchangeSortFixesWhereEqualCountsLand) {
    // Counts in tile order and the tile order the exchange sort leaves, worked out by hand.
    const struct {
        std::vector<int> counts;
        std::vector<int> ids;
    } cases[] = {
        {{2, 5, 5}, {1, 2, 0}},
        {{5, 5, 2}, {0, 1, 2}},
        {{1, 2, 3}, {2, 1, 0}},
        {{2, 2, 3}, {2, 1, 0}},
        {{0, 3, 3, 3}, {1, 2, 3, 0}},
        {{2, 1, 3, 3}, {2, 3, 0, 1}},
        {{4}, {0}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<TCountID> table = TableOf(c.counts);
        // Ties are not kept in tile order: in {2, 2, 3} the 3 trades places with the first 2, so
        // tile 1 ends ahead of tile 0, where a stable sort would give {2, 0, 1}.
        SortByCountDescending(table);
        EXPECT_EQ(IdsOf(table), c.ids);
        // Entries move whole, so every ID still carries its own count.
        for (const TCountID& e : table) EXPECT_EQ(e.Count, c.counts[e.ID]);
    }
}

TEST(TileCountOrder, RowTextsPadNumbersAsTheListShowsThem) {
    // ID is padded to four places and Count to six; longer numbers such as 12345 and 1234567 are
    // written in full, and spaces in the file name stay.
    EXPECT_EQ(TileCountRowText({7, 12}, "cap.jpg"),
              QStringLiteral("ID:   7   Count:    12   <File:cap.jpg>"));
    EXPECT_EQ(TileCountRowText({12345, 1234567}, "a b.png"),
              QStringLiteral("ID:12345   Count:1234567   <File:a b.png>"));
}

TEST(TileCountOrder, AKnownStockAddsWhatIsOwnedAndMissing) {
    // Owned and Missing are padded to six as well, and Missing is count minus owned: 12 - 5 = 7.
    EXPECT_EQ(TileCountRowText({7, 12}, "cap.jpg", StockFigures{5, 7}),
              QStringLiteral("ID:   7   Count:    12   Owned:     5   Missing:     7   "
                             "<File:cap.jpg>"));

    DrawWorld world;
    FillGrid(world, 3, 1, 10, 3, [](int x, int) { return x == 0 ? 1 : 2; });
    TileStock stock;
    EXPECT_EQ(TileCount_Fill(*world.project, *world.library, TileCountOrder::ByTileId, &stock)
                  .rows[2]
                  .text,
              QStringLiteral("ID:   2   Count:     2   <File:tile2.png>"))
        << "an unknown stock adds nothing";
    // Once any tile is known, every row gets figures: tile 1 shows owned 0 and missing 1, and tile
    // 2, owning more than it uses, shows missing 0, not -3.
    stock.setOwned(2, 5);
    const TileCountList list =
        TileCount_Fill(*world.project, *world.library, TileCountOrder::ByTileId, &stock);
    EXPECT_EQ(list.rows[1].text, QStringLiteral("ID:   1   Count:     1   Owned:     0   Missing: "
                                                "    1   <File:tile1.png>"));
    EXPECT_EQ(list.rows[2].text, QStringLiteral("ID:   2   Count:     2   Owned:     5   Missing: "
                                                "    0   <File:tile2.png>"));
}

TEST(TileCounting, EveryGridAndRingCellCountsEnabledOrNot) {
    DrawWorld world;
    // Grid tiles are x except at (2, 1), which is left empty; with both ring cells on tile 2 the
    // counts become 2, 1, 3 and 0.
    FillGrid(world, 3, 2, 10, 4, [](int x, int y) { return x == 2 && y == 1 ? -1 : x; });
    world.cell(0, 1).enable = false; // still counted
    world.cell(1, 1).TileID = 4;     // beyond the library: counted for none
    // An AddonTilesCount of 2 brings the first two ring entries into the count.
    world.project->cfg.AddonTilesCount = 2;
    world.project->AddonTiles[0].TileID = 2;
    world.project->AddonTiles[1].TileID = 2;
    EXPECT_EQ(CountTileUse(*world.project, *world.library), (std::vector<int>{2, 1, 3, 0}));

    const std::vector<TCountID> byCount =
        TileCount_Table(*world.project, *world.library, TileCountOrder::ByCount);
    // By count the order is 3, 2, 1, 0, so tiles 2, 0, 1, 3; the unused tile 3 still has an entry.
    EXPECT_EQ(IdsOf(byCount), (std::vector<int>{2, 0, 1, 3}));
    const std::vector<TCountID> byId =
        TileCount_Table(*world.project, *world.library, TileCountOrder::ByTileId);
    EXPECT_EQ(IdsOf(byId), (std::vector<int>{0, 1, 2, 3}));
}

TEST(TileCounting, RingOnlyProjectsCountTheirRingCells) {
    DrawWorld world;
    world.rings(3, 20, 30, 20);
    world.addSolidTile(200, 10, 10);
    world.addSolidTile(10, 200, 10);
    const int rings = world.project->cfg.AddonTilesCount;
    ASSERT_GT(rings, 4);
    for (int i = 0; i < rings; ++i) world.project->AddonTiles[i].TileID = i % 3 == 0 ? 1 : 0;
    const std::vector<int> counts = CountTileUse(*world.project, *world.library);
    // Ring i uses tile 1 when i is a multiple of 3, which is ceil(rings / 3) rings: 7 rings give
    // rings 0, 3 and 6, and (7 + 2) / 3 = 3. All the others use tile 0.
    EXPECT_EQ(counts[1], (rings + 2) / 3);
    EXPECT_EQ(counts[0] + counts[1], rings);
}

TEST(TileCountList, RowsCarryThumbnailTextAndCheckMarkInTableOrder) {
    DrawWorld world;
    FillGrid(world, 3, 1, 10, 3, [](int x, int) { return x == 0 ? 1 : 2; });
    // Tile 1 is disabled, so its row must come out unchecked.
    world.library->ItemEnable[1] = false;
    const TileCountList list =
        TileCount_Fill(*world.project, *world.library, TileCountOrder::ByCount);
    ASSERT_TRUE(list.result);
    // One row per tile, the unused tile 0 included, in count order 2, 1, 0.
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].entry, (TCountID{2, 2}));
    EXPECT_EQ(list.rows[1].entry, (TCountID{1, 1}));
    EXPECT_EQ(list.rows[2].entry, (TCountID{0, 0}));
    EXPECT_EQ(list.rows[0].text, QStringLiteral("ID:   2   Count:     2   <File:tile2.png>"));
    EXPECT_TRUE(list.rows[0].checked);
    EXPECT_FALSE(list.rows[1].checked);
    // Thumbnails are 32 x 32, and a solid tile's centre shows its colour.
    EXPECT_EQ(list.rows[0].thumbnail.size(), QSize(32, 32));
    EXPECT_COLOR_NEAR(PixelAt(list.rows[0].thumbnail, 16, 16),
                      QColor::fromRgb(world.library->items[2].ICinfo.ci1.rgb), 2);
}

TEST(TileCountList, AMissingPhotoStopsTheListAndNamesIt) {
    DrawWorld world;
    FillGrid(world, 2, 1, 10, 3, [](int x, int) { return x; });
    // Without tile 1's photo the list stops there, keeps the row already made for tile 0, and
    // names the file.
    QFile::remove(world.library->GetFullName(1));
    const TileCountList list =
        TileCount_Fill(*world.project, *world.library, TileCountOrder::ByTileId);
    EXPECT_FALSE(list.result);
    EXPECT_TRUE(list.result.message.contains("tile1.png"));
    EXPECT_EQ(list.rows.size(), 1u);
}

TEST(TileCountList, CheckMarksGoBackToTheirTiles) {
    DrawWorld world;
    FillGrid(world, 3, 1, 10, 3, [](int x, int) { return x == 0 ? 1 : 2; });
    const std::vector<TCountID> table =
        TileCount_Table(*world.project, *world.library, TileCountOrder::ByCount); // 2, 1, 0
    const bool checks[] = {false, true, false};
    // Checks go by table position, not by tile ID: table order 2, 1, 0 sends false to tile 2, true
    // to tile 1 and false to tile 0.
    ApplyTileChecks(table, checks, *world.library);
    EXPECT_FALSE(world.library->ItemEnable[2]);
    EXPECT_TRUE(world.library->ItemEnable[1]);
    EXPECT_FALSE(world.library->ItemEnable[0]);
}
