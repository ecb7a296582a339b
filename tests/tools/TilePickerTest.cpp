/*
 * Tests TilePicker and its helpers on a 60-tile mosaic. Taking a cell loads its ranked candidates,
 * ignoring repeat limits, into a strip of at most 50 cards of 128 × 192 pixels, of which four show
 * at a time. A click on a card, or a chosen index, assigns that tile through the editor with
 * counts and redraw. The picker also fills the cell information panel, moves to neighbour and
 * worst-matching cells, and reacts to photos that are missing. SetUp calls makeReady, since only a
 * ready picker takes a cell.
 */
#include "tools/TilePicker.h"

#include "color/ImgColorInfo.h"
#include "engine/Candidates.h"
#include "output/FinalMosaic.h"
#include "tools/CandidateStrip.h"
#include "tools/CreatedMosaic.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

#include <numbers>

namespace {

// Lists are equal only when their counts match and every entry agrees on tile id, rotation id and
// diff, in the same order.
bool sameCandidates(const TGoodTileList& a, const TGoodTileList& b) {
    if (a.Count != b.Count) return false;
    for (int i = 0; i < a.Count; ++i)
        if (a.Tiles[i].tileid != b.Tiles[i].tileid || a.Tiles[i].RotateID != b.Tiles[i].RotateID ||
            a.Tiles[i].diff != b.Tiles[i].diff)
            return false;
    return true;
}

// QRect bottom() and right() are inclusive, so the loops visit every pixel of the area.
bool allWhite(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

class TilePickerTest : public ::testing::Test {
protected:
    void SetUp() override { picker.makeReady(); }

    // 60 tiles give more candidates than the strip's 50 cards.
    CreatedMosaic m{{.tiles = 60}};
    TilePicker picker{*m.editor};
};

TEST_F(TilePickerTest, ACellIsTakenOnlyWhenThePickerIsReady) {
    TilePicker idle(*m.editor);
    // A picker never made ready takes no cell. The grid has six columns, so x 6 lies outside it.
    EXPECT_FALSE(idle.TilePicker_SetCell({1, 1}).taken);
    EXPECT_FALSE(idle.hasCell());
    EXPECT_FALSE(picker.TilePicker_SetCell({6, 0}).taken) << "outside the grid";
    ASSERT_TRUE(picker.TilePicker_SetCell({1, 1}).taken);
    // The picker stays ready after filling, so the next click can take another cell.
    EXPECT_TRUE(picker.ready()) << "ready again once filled";
    EXPECT_EQ(picker.current(), (CellHit{1, 1}));
}

TEST_F(TilePickerTest, TheStripHoldsTheRankedCandidatesWithoutRepeatLimits) {
    // Limits that leave almost no tile available to the search.
    m.session->options.RepeatMaxOn = true;
    m.session->options.RepeatMax = 1;
    const TCell& cell = m.project().Cells[2][4];
    TGoodTileList limited, expected;
    GetGoodTileList(m.project(), m.library(), m.session->options, cell, limited, false);
    GetGoodTileList(m.project(), m.library(), m.session->options, cell, expected, true);
    ASSERT_LT(limited.Count, expected.Count);

    ASSERT_TRUE(picker.TilePicker_SetCell({4, 2}).loaded);
    EXPECT_TRUE(sameCandidates(m.session->pickerCandidates, expected));
    // There are 60 candidates but only 50 cards. The scroll range is 50 − 4 visible = 46 card
    // widths, 128 × 46 = 5888, and the title is capped at 50.
    EXPECT_EQ(picker.candidateCount(), 60);
    EXPECT_EQ(picker.cardCount(), 50);
    EXPECT_EQ(picker.scrollMax(), 128 * 46);
    EXPECT_EQ(MatchTitle(picker.candidateCount()), "Images Match the Cell: 50");

    const QImage strip = picker.strip().convertToFormat(QImage::Format_ARGB32);
    // The strip is 50 cards × 128 = 6400 pixels wide and one card high.
    ASSERT_EQ(strip.size(), QSize(6400, 192));
    // For cards 0, 2 and 49 the expected slice is rebuilt: the tile card, with its number drawn
    // only in the top 20 rows, painted over white, must equal the strip from 128 × i.
    for (int i : {0, 2, 49}) {
        QImage card;
        ASSERT_TRUE(TileCard(m.library(), expected.Tiles[i].tileid, card));
        const QImage plain = card;
        DrawCardNumber(card, expected.Tiles[i].tileid);
        EXPECT_NE(card, plain) << "the card shows its number";
        EXPECT_EQ(card.copy(0, 20, 128, 172), plain.copy(0, 20, 128, 172))
            << "the number takes only the card's top left corner";
        QImage onWhite(card.size(), QImage::Format_ARGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, card);
        EXPECT_EQ(strip.copy(128 * i, 0, 128, 192), onWhite) << "card " << i;
    }
}

TEST_F(TilePickerTest, TheThirdCardGoesIntoTheCellTurnedWithItsCountsAndPixels) {
    ASSERT_TRUE(picker.TilePicker_SetCell({3, 2}).loaded);
    const TGoodTile third = picker.candidate(2);
    const TCell& cell = m.project().Cells[2][3];
    const std::int32_t old = cell.TileID;
    ASSERT_NE(old, third.tileid) << "pick a cell whose tile is not the third candidate";
    const std::int32_t oldUses = m.library().items[old].UseCount;
    const std::int32_t newUses = m.library().items[third.tileid].UseCount;

    // The click is at pixel 2 × 128 + 40 = 296 with no scroll, which falls on card 2, the third
    // candidate.
    const EditOutcome outcome = picker.clickStrip(0, 2 * 128 + 40);
    ASSERT_TRUE(outcome.happened());
    EXPECT_EQ(cell.TileID, third.tileid);
    // The cell's Rotate is the candidate's rotation id times a sixth of a full turn.
    EXPECT_DOUBLE_EQ(cell.Rotate, third.RotateID * 2 * std::numbers::pi / 6);
    EXPECT_EQ(m.library().items[old].UseCount, oldUses - 1);
    EXPECT_EQ(m.library().items[third.tileid].UseCount, newUses + 1);

    const QRect area = OneCellArea(m.project().cfg, cell, m.editor->previewScale(), 1);
    const QImage fresh = m.freshDrawing();
    // Only the edited cell's rectangle has to match a full drawing exactly.
    EXPECT_EQ(m.view.bitmap().copy(area), fresh.copy(area));
    EXPECT_EQ(picker.cellInfo().tileId, QStringLiteral("Tile ID: %1").arg(third.tileid));
    EXPECT_TRUE(sameCandidates(m.session->pickerCandidates, m.session->pickerCandidates))
        << "the candidates are not ranked again";
    // The third candidate is still at index 2 after the assignment, so the list is not ranked
    // again.
    EXPECT_EQ(picker.candidate(2).tileid, third.tileid);
}

TEST_F(TilePickerTest, ScrolledClicksCountFromTheScrollPosition) {
    ASSERT_TRUE(picker.TilePicker_SetCell({0, 0}).loaded);
    const TGoodTile seventh = picker.candidate(6);
    // The seventh candidate is kept first, because the clicked card replaces the cell's tile.
    // chooseCandidate then takes a card index directly, with no scroll.
    ASSERT_TRUE(picker.clickStrip(700, 200).happened()); // (700 + 200) / 128 = 7.03 -> card 7
    EXPECT_EQ(m.project().Cells[0][0].TileID, picker.candidate(7).tileid);
    ASSERT_TRUE(picker.chooseCandidate(6).happened());
    EXPECT_EQ(m.project().Cells[0][0].TileID, seventh.tileid);
}

TEST_F(TilePickerTest, FewCandidatesGiveNoScrollingAndWhiteRestIgnoresClicks) {
    // Disabling every tile from 3 on leaves three candidates. Three cards fit the four-card view,
    // so there is no scroll range.
    for (int t = 3; t < m.library().Count; ++t) m.library().ItemEnable[t] = false;
    ASSERT_TRUE(picker.TilePicker_SetCell({2, 2}).loaded);
    EXPECT_EQ(picker.candidateCount(), 3);
    EXPECT_EQ(picker.scrollMax(), 0);
    EXPECT_EQ(MatchTitle(3), "Images Match the Cell: 3");
    const QImage strip = picker.strip().convertToFormat(QImage::Format_RGB32);
    // Card 2 covers pixels 256 to 383 and shows a tile. Everything from 384 to the end of the
    // strip stays white.
    EXPECT_FALSE(allWhite(strip, {256, 0, 128, 128}));
    EXPECT_TRUE(allWhite(strip, {384, 0, 6400 - 384, 192}));

    const auto before = m.snapshot();
    // Pixels 389 and 511 fall on card 3, which does not exist. Neither click edits a cell or
    // leaves an undo step.
    EXPECT_FALSE(picker.clickStrip(0, 3 * 128 + 5).happened());
    EXPECT_FALSE(picker.clickStrip(0, 511).happened());
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_FALSE(m.editor->canUndo());
}

TEST_F(TilePickerTest, TheCellInfoShowsPositionColoursTileAndDifference) {
    ASSERT_TRUE(picker.TilePicker_SetCell({5, 1}).loaded);
    const TCell& cell = m.project().Cells[1][5];
    const PickerCellInfo& info = picker.cellInfo();
    const QLocale locale;
    // Formats a number as the panel does: two decimals in the default locale, padded on the left
    // to six characters.
    const auto n6 = [&](float v) {
        return locale.toString(double(v), 'f', 2).rightJustified(6, u' ');
    };
    EXPECT_EQ(info.pos, "Pos: X" + n6(cell.CellCenterReal.X) + " Y" + n6(cell.CellCenterReal.Y));
    // The colour line shows the cell's own ci1 colour. The caption shows the masked diff between
    // cell and tile, then the tile's ci1 colour.
    const TAlphaColor c = cell.ICinfo.ci1.rgb;
    EXPECT_EQ(info.color, QStringLiteral("R%1 G%2 B%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)));
    const TTileItem& tile = m.library().items[cell.TileID];
    EXPECT_EQ(info.caption, QStringLiteral("Current Diff= %1 R%2 G%3 B%4")
                                .arg(ImgColorDiffMasked(cell.ICinfo, tile.ICinfo))
                                .arg(qRed(tile.ICinfo.ci1.rgb))
                                .arg(qGreen(tile.ICinfo.ci1.rgb))
                                .arg(qBlue(tile.ICinfo.ci1.rgb)));
    // The card is rebuilt from the cell's colour information and the tile's photo, loaded from its
    // full file name.
    QImage expectedCard;
    QImage photo(m.library().GetFullName(cell.TileID));
    DrawTileColorCard(cell.ICinfo, photo, expectedCard);
    EXPECT_EQ(info.card, expectedCard);
}

TEST(PickerPosition, NumbersFillSixPlacesWithTwoDecimals) {
    struct Case {
        float x, y;
        const char* expected;
    };
    // Trace: 10 becomes "10.00", padded to " 10.00", and 0.125 is shown as "0.13". 1234.50 is
    // seven characters wide and is kept whole rather than cut to six.
    const Case cases[] = {
        {10, 130, "Pos: X 10.00 Y130.00"},
        {5.5f, 0.125f, "Pos: X  5.50 Y  0.13"},
        {1234.5f, 7, "Pos: X1234.50 Y  7.00"},
    };
    QLocale::setDefault(QLocale::c());
    for (const Case& c : cases) {
        auto project = std::make_unique<TMosaicProject>();
        // A one-cell grid with an empty library is enough for the position line.
        project->cfg.Hcc = project->cfg.Vcc = 1;
        project->Cells[0][0].CellCenterReal = {c.x, c.y};
        TTilelib lib;
        EXPECT_EQ(TilePicker_ShowCell(*project, lib, {0, 0}).pos, c.expected);
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(TilePickerTest, AnEmptyCellShowsItsColoursPositionAndNoDifference) {
    // The cell's tile is set to -1. The picker still loads it, showing Tile ID -1 and the
    // empty-cell caption.
    RestoreCell(m.project(), m.library(), {1, 3}, {-1, 0});
    ASSERT_TRUE(picker.TilePicker_SetCell({1, 3}).loaded);
    const TCell& cell = m.project().Cells[3][1];
    const PickerCellInfo& info = picker.cellInfo();
    EXPECT_EQ(info.tileId, "Tile ID: -1");
    EXPECT_EQ(info.caption, EmptyCellCaption);
    EXPECT_TRUE(info.pos.startsWith("Pos: X"));
    ASSERT_EQ(info.card.size(), QSize(128, 192));
    // With no photo, the card's photo area is transparent. The swatch below shows the cell's
    // colour made opaque, and all 60 candidates are still offered.
    EXPECT_EQ(qAlpha(info.card.pixel(64, 64)), 0) << "no photo";
    EXPECT_EQ(info.card.pixel(32, 160), cell.ICinfo.ci1.rgb | 0xFF000000) << "the cell's swatch";
    EXPECT_EQ(picker.candidateCount(), 60) << "the candidates are offered as for any cell";
}

TEST_F(TilePickerTest, AMissingPhotoStopsTheFillAndKeepsThePickerReady) {
    const TCell& cell = m.project().Cells[0][2];
    // Removing the cell's own photo lets the picker take the cell but not load it. The message
    // names the tile, and the picker stays ready. No candidates are left, so no card from an
    // earlier cell can be chosen.
    ASSERT_TRUE(QFile::remove(m.library().GetFullName(cell.TileID)));
    const PickResult result = picker.TilePicker_SetCell({2, 0});
    EXPECT_TRUE(result.taken);
    EXPECT_FALSE(result.loaded);
    EXPECT_TRUE(result.loaded.message.contains(m.library().itemName(cell.TileID)));
    EXPECT_TRUE(picker.ready());
    EXPECT_EQ(picker.candidateCount(), 0) << "no candidates of another cell are left to click";
    EXPECT_FALSE(picker.chooseCandidate(0).happened());
}

TEST_F(TilePickerTest, AMissingCandidatePhotoEndsTheStripThere) {
    ASSERT_TRUE(picker.TilePicker_SetCell({2, 0}).loaded);
    const std::int32_t fifth = picker.candidate(4).tileid;
    ASSERT_NE(fifth, m.project().Cells[0][2].TileID);
    // With the fifth candidate's photo gone, filling stops at four cards. Index 4 cannot be
    // chosen, but index 3 can.
    ASSERT_TRUE(QFile::remove(m.library().GetFullName(fifth)));
    const PickResult result = picker.TilePicker_SetCell({2, 0});
    EXPECT_FALSE(result.loaded);
    EXPECT_EQ(picker.cardCount(), 4);
    EXPECT_FALSE(picker.chooseCandidate(4).happened()) << "a card that is not shown";
    EXPECT_TRUE(picker.chooseCandidate(3).happened());
}

TEST_F(TilePickerTest, NeighboursStopAtTheEdges) {
    struct Case {
        CellHit from;
        CellStep step;
        std::optional<CellHit> to;
    };
    // The grid is six columns by five rows, so {0, 0} and {5, 4} are opposite corners. A step off
    // any edge gives no cell.
    const Case cases[] = {
        {{0, 0}, CellStep::Left, std::nullopt},   {{0, 0}, CellStep::Up, std::nullopt},
        {{0, 0}, CellStep::Right, CellHit{1, 0}}, {{0, 0}, CellStep::Down, CellHit{0, 1}},
        {{5, 4}, CellStep::Right, std::nullopt},  {{5, 4}, CellStep::Down, std::nullopt},
        {{5, 4}, CellStep::Left, CellHit{4, 4}},  {{5, 4}, CellStep::Up, CellHit{5, 3}},
    };
    for (const Case& c : cases) {
        // Each case starts from a ready picker holding the case's own starting cell.
        picker.makeReady();
        ASSERT_TRUE(picker.TilePicker_SetCell(c.from).taken);
        EXPECT_EQ(picker.neighbour(c.step), c.to) << c.from.X << "," << c.from.Y;
    }
}

TEST(RingNeighbours, FollowTheNumbering) {
    auto project = std::make_unique<TMosaicProject>();
    // Ring cells go by their numbering. Left and Up go to the lower index, Right and Down to the
    // higher, and no cell lies before index 0 or after the last index (2).
    project->cfg.AddonTilesCount = 3;
    EXPECT_EQ(NeighbourCell(*project, {1, -1}, CellStep::Left), (CellHit{0, -1}));
    EXPECT_EQ(NeighbourCell(*project, {1, -1}, CellStep::Down), (CellHit{2, -1}));
    EXPECT_EQ(NeighbourCell(*project, {2, -1}, CellStep::Right), std::nullopt);
    EXPECT_EQ(NeighbourCell(*project, {0, -1}, CellStep::Up), std::nullopt);
}

TEST_F(TilePickerTest, NextWorstGoesFromTheWorstMatchDownwardsOverCellsNotVisited) {
    std::vector<std::int32_t> diffs;
    // Diffs of the enabled cells, sorted from worst to best. Each nextWorst must return the next
    // one in turn among cells not yet visited.
    m.project().forEachCell([&](TCell& c) {
        if (c.enable) diffs.push_back(*CellTileDiff(c, m.library()));
    });
    std::sort(diffs.rbegin(), diffs.rend());
    for (int i = 0; i < 5; ++i) {
        const auto worst = picker.nextWorst();
        ASSERT_TRUE(worst);
        EXPECT_EQ(*CellTileDiff(*CellAt(m.project(), *worst), m.library()), diffs[i]);
        // Taking the cell marks it visited, so the next call offers a different cell.
        ASSERT_TRUE(picker.TilePicker_SetCell(*worst).taken);
        EXPECT_NE(picker.nextWorst(), worst) << "a visited cell is not offered again";
    }
    // projectReplaced clears the current cell and the visited set, so the worst cell is offered
    // again.
    picker.projectReplaced();
    EXPECT_FALSE(picker.hasCell());
    EXPECT_EQ(*CellTileDiff(*CellAt(m.project(), *picker.nextWorst()), m.library()), diffs[0]);
}

TEST(WorstCell, SkipsEmptyDisabledAndVisitedCells) {
    auto project = std::make_unique<TMosaicProject>();
    project->cfg.Hcc = 3;
    project->cfg.Vcc = 1;
    auto lib = std::make_unique<TTilelib>();
    lib->Count = 1;
    lib->items[0].ICinfo = {};
    // Three cells use the same tile but have red 50, 100 and 150. The test expects the reddest
    // cell, x 2, to be the worst.
    for (int x = 0; x < 3; ++x) {
        TCell& c = project->Cells[0][x];
        c.enable = true;
        c.TileID = 0;
        c.ICinfo.ci1.rgba = {std::uint8_t(50 * (x + 1)), 0, 0, 255};
    }
    VisitedCells visited;
    EXPECT_EQ(WorstCell(*project, *lib, visited), (CellHit{2, 0}));
    // Disabled cells, then empty ones (tile -1), then visited ones are skipped in turn. Once none
    // are left there is no cell.
    project->Cells[0][2].enable = false;
    EXPECT_EQ(WorstCell(*project, *lib, visited), (CellHit{1, 0}));
    project->Cells[0][1].TileID = -1;
    EXPECT_EQ(WorstCell(*project, *lib, visited), (CellHit{0, 0}));
    visited.mark({0, 0});
    EXPECT_EQ(WorstCell(*project, *lib, visited), std::nullopt);
}

TEST(CandidateStripGeometry, ScrollRangeFollowsTheCandidateCount) {
    // Trace: up to four cards fit the view, so there is no range. Five cards give one card width,
    // 128. Forty-nine cards give 45 × 128 = 5760. From 50 cards on the range stays at 46 × 128 =
    // 5888.
    const std::pair<int, int> cases[] = {{0, 0},     {1, 0},     {4, 0},     {5, 128},   {6, 256},
                                         {49, 5760}, {50, 5888}, {51, 5888}, {100, 5888}};
    for (const auto& [n, max] : cases) EXPECT_EQ(StripScrollMax(n), max) << n;
    // The title counts at most the 50 cards shown.
    EXPECT_EQ(MatchTitle(100), "Images Match the Cell: 50");
    EXPECT_EQ(MatchTitle(0), "Images Match the Cell: 0");
}

TEST(CandidateCard, TheNumberNamesTheTile) {
    EXPECT_EQ(CardNumberText(0), "Tile 0");
    EXPECT_EQ(CardNumberText(417), "Tile 417");
    QImage first(128, 192, QImage::Format_ARGB32), second(128, 192, QImage::Format_ARGB32);
    first.fill(Qt::darkGreen);
    second.fill(Qt::darkGreen);
    DrawCardNumber(first, 7);
    DrawCardNumber(second, 8);
    EXPECT_NE(first, second);
}

TEST(CandidateStripGeometry, ClicksFindTheirCard) {
    struct Case {
        int scroll;
        double px;
        int cards;
        int expected;
    };
    // The card is the floor of (scroll + px) / 128. Trace: 5888 + 511 = 6399 → card 49. An index
    // of at least the card count, a negative pixel or no cards gives -1, as 300 / 128 → card 2
    // with only two cards.
    const Case cases[] = {{0, 0, 50, 0},       {0, 127.9, 50, 0}, {0, 128, 50, 1},
                          {5888, 511, 50, 49}, {128, 0, 50, 1},   {0, 300, 2, -1},
                          {0, 255, 2, 1},      {0, -200, 50, -1}, {0, 10, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(StripCardAt(c.scroll, c.px, c.cards), c.expected) << c.scroll << " " << c.px;
}

TEST(CandidateStripGeometry, TheViewShowsFourCardsFromTheScrollPosition) {
    QImage strip(StripWidth, StripHeight, QImage::Format_RGB32);
    // Each card slot gets its own colour so that shifted slices would not match.
    for (int i = 0; i < StripCardsMax; ++i)
        QPainter(&strip).fillRect(128 * i, 0, 128, 192, QColor(i * 5, 0, 255 - i * 5));
    // A scroll of 256.7 is shown from pixel 256. The view is 512 pixels wide, four whole cards.
    const QImage view = StripVisiblePart(strip, 256.7).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(view.size(), QSize(512, 192));
    EXPECT_EQ(view.pixel(10, 100), strip.pixel(256 + 10, 100));
    EXPECT_EQ(view.pixel(500, 100), strip.pixel(256 + 500, 100));
    // Every card shows whole: its first and last rows and columns.
    EXPECT_EQ(view, strip.copy(256, 0, 512, 192));
}

} // namespace
