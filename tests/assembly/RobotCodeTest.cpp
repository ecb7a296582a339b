/*
 * Checks the robot program for one page: a page header, then one section per feeder, each with a
 * header, a pick and place per cell and a tile count, and finally a return to the first feeder's
 * point. The helpers build expected programs from the same fixed pick and place sequences.
 * PickMoves pulls only the pick positions out of a program, so tests can check panel layout and
 * feeder points without matching every other line. Further tests cover the cell range a page
 * covers, the page count texts, one file per page with CR LF line ends, page setup validation, and
 * the feeder table's text and settings forms.
 */
#include "assembly/AssemblyFixtures.h"
#include "output/assembly/RobotCodeFile.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

const QString Pick[] = {"M201", "G4P 500", "M202", "G4P 500", "M101", "G4P 500"};
// Place differs from Pick only in its third entry and a trailing empty line, which separates one
// cell's lines from the next pick.
const QString Place[] = {"M201", "G4P 500", "M102", "G4P 500", "M101", "G4P 500", ""};

// Joins the groups in order, so an expected program can be written section by section.
QStringList Lines(std::initializer_list<QStringList> groups) {
    QStringList all;
    for (const QStringList& g : groups) all += g;
    return all;
}
QStringList PickAt(const char* move) {
    return QStringList{move} + QStringList(std::begin(Pick), std::end(Pick));
}
QStringList PlaceAt(const char* move) {
    return QStringList{move} + QStringList(std::begin(Place), std::end(Place));
}
// Feeder IDs in headers are one above the tile index: tile 0 is listed under ID1.
QStringList FeederHeader(int feeder) {
    return {QStringLiteral("(***Feeder ID%1  ===================================***)").arg(feeder)};
}
// Every tile count is followed by two empty lines, even the zero count of an unused feeder.
QStringList TileCount(int n) {
    return {QStringLiteral("(***Tile count: %1  ***)").arg(n), "", ""};
}
const QStringList Finish = {
    "(***Finished, return to zero pos ----------------------------------***)", "g0 X0.00 Y0.00"};

// px and py choose the page by column and row, and default to the first page.
RobotPageSetup Page(int across, int down, int px = 0, int py = 0) {
    return {across, down, px, py};
}

// The lines of `code` that are moves following a pick sequence's start, in order.
QStringList PickMoves(const QStringList& code) {
    QStringList moves;
    // M202 three lines after a move occurs only in Pick, since Place has M102 there, so only pick
    // moves are collected; i + 3 < size keeps the look-ahead inside the list.
    for (qsizetype i = 0; i + 3 < code.size(); ++i)
        if (code[i].startsWith("g0") && code[i + 3] == "M202") moves << code[i];
    return moves;
}

} // namespace

TEST(RobotCode, ATinyPageLineByLine) {
    // Cells (0, 0) tile 0; (1, 0) and (0, 1) tile 1; (1, 1) empty; a third tile unused.
    DrawWorld world;
    FillGrid(world, 2, 2, 10, 3, [](int x, int y) { return x + y == 2 ? -1 : x + y; });
    // Cell x = 1 starts at 10, and the place moves below come out as -400 plus the cell's left for
    // X and the cell's top for Y, e.g. cell (1, 0) gives X-390.
    ASSERT_EQ(world.cell(1, 1).CellRectReal.Left, 10);
    const QStringList code =
        RobotPageProgram(*world.project, *world.library, DefaultFeederTable(5), Page(10, 10));
    // Tile 1's two picks step 20 in X from feeder 2's point (0, 300), so consecutive caps come
    // from neighbouring panel positions, not the same spot.
    const QStringList expected = Lines({
        {"(** Page X0Y0  **)"},
        FeederHeader(1),
        PickAt("g0 X0.00 Y0.00"),
        PlaceAt("g0 X-400.00 Y0.00"),
        TileCount(1),
        FeederHeader(2),
        PickAt("g0 X0.00 Y300.00"), // column 0 first: cell (0, 1)
        PlaceAt("g0 X-400.00 Y10.00"),
        PickAt("g0 X20.00 Y300.00"), // then cell (1, 0)
        PlaceAt("g0 X-390.00 Y0.00"),
        TileCount(2),
        FeederHeader(3),
        TileCount(0),
        Finish,
    });
    EXPECT_EQ(code, expected);
    // The line count text counts every entry, empty lines included.
    EXPECT_EQ(RobotLinesText(code), QStringLiteral("Lines: %1").arg(expected.size()));
}

TEST(RobotCode, PanelsHoldEightyCapsInRowsOfEight) {
    // 9 x 9 cells of tile 1 (feeder 2 at (0, 300)) on one page.
    DrawWorld world;
    // 81 cells of one tile, one more than a panel holds, so the 81st pick has to start a new
    // panel.
    FillGrid(world, 9, 9, 10, 2, [](int, int) { return 1; });
    const QStringList code =
        RobotPageProgram(*world.project, *world.library, DefaultFeederTable(5), Page(10, 10));
    const QStringList picks = PickMoves(code);
    // Panel positions run eight across at a pitch of 20 from the feeder point: cap k (from 0) sits
    // at X 20 × (k mod 8) and Y 300 + 20 × (k div 8); k = 79 gives 7 and 9, so X140 Y480, and k =
    // 80 wraps back to the first position.
    ASSERT_EQ(picks.size(), 81);
    EXPECT_EQ(picks[0], "g0 X0.00 Y300.00");
    EXPECT_EQ(picks[7], "g0 X140.00 Y300.00");
    EXPECT_EQ(picks[8], "g0 X0.00 Y320.00"); // the 9th cap: second row
    EXPECT_EQ(picks[79], "g0 X140.00 Y480.00");
    EXPECT_EQ(picks[80], "g0 X0.00 Y300.00"); // the 81st: a new panel
    // The change line must appear exactly once, between the empty line closing the 80th place and
    // the 81st pick move.
    const qsizetype change =
        code.indexOf("(***change new panel! ----------------------------------***)");
    ASSERT_GE(change, 0);
    EXPECT_EQ(code[change - 1], ""); // right after the 80th place
    EXPECT_EQ(code[change + 1], picks[80]);
    EXPECT_EQ(code.count("(***change new panel! ----------------------------------***)"), 1);
    EXPECT_TRUE(code.contains("(***Tile count: 81  ***)"));
}

TEST(RobotCode, PagesCutTheGridAndTheLastOneIsNarrower) {
    DrawWorld world;
    // 25 x 12 cells of 10 on 10 x 10 pages need three page columns and two page rows; the last
    // column holds five cells and the last row two.
    FillGrid(world, 25, 12, 10, 1, [](int, int) { return 0; });
    const TprojectCFG& cfg = world.project->cfg;
    // Each case gives a page's inclusive cell range; for page column 3, past the mosaic, x1 lies
    // beyond x2 and the range is empty.
    const struct {
        RobotPageSetup setup;
        int x1, y1, x2, y2;
    } cases[] = {{Page(10, 10, 0, 0), 0, 0, 9, 9},
                 {Page(10, 10, 2, 0), 20, 0, 24, 9},
                 {Page(10, 10, 2, 1), 20, 10, 24, 11},
                 {Page(25, 12, 0, 0), 0, 0, 24, 11},
                 {Page(10, 10, 3, 0), 30, 0, 24, 9}};
    for (const auto& c : cases) {
        const RobotCellRange r = RobotPageRange(cfg, c.setup);
        EXPECT_EQ(r.x1, c.x1);
        EXPECT_EQ(r.y1, c.y1);
        EXPECT_EQ(r.x2, c.x2);
        EXPECT_EQ(r.y2, c.y2);
    }
    // Columns 20..24 by rows 0..9 give 50 cells, and the empty range counts zero rather than a
    // negative number.
    EXPECT_EQ(RobotPageRange(cfg, Page(10, 10, 2, 0)).cells(), 50);
    EXPECT_EQ(RobotPageRange(cfg, Page(10, 10, 3, 0)).cells(), 0);

    // Tile counts and size come from the cell counts and cells of 10 (25 × 10 = 250, 12 × 10 =
    // 120) followed by the unit text; pages are ceil(25 / 10) by ceil(12 / 10).
    const RobotInfoTexts info = Robot_UpdateInfo(cfg, "pixel", Page(10, 10));
    EXPECT_EQ(info.horizontal, "Horizontal Tile Count :25");
    EXPECT_EQ(info.vertical, "Vertical Tile Count :12");
    EXPECT_EQ(info.size, "Mosaic size: 250.00 x 120.00pixel");
    EXPECT_EQ(info.pages, "Page count: 3 x 2 = 6");

    // Places are relative to the page's first cell.
    const QStringList code =
        RobotPageProgram(*world.project, *world.library, {}, Page(10, 10, 2, 1));
    EXPECT_EQ(code[0], "(** Page X2Y1  **)");
    EXPECT_EQ(code[9], "g0 X-400.00 Y0.00");
    // The page's last cell (24, 11) is cell (4, 1) on the page, so X -400 + 40 and Y 10; X-350
    // would need a sixth column this page does not have.
    EXPECT_TRUE(code.contains("g0 X-360.00 Y10.00"));
    EXPECT_FALSE(code.contains("g0 X-350.00 Y0.00"));
}

TEST(RobotCode, APageBeyondTheMosaicHasHeadersCountsAndTheReturnOnly) {
    DrawWorld world;
    // Page (0, 2) of 3 x 3 covers rows 6 to 8 of a 4-row mosaic, so it holds no cells, yet each of
    // the two feeders still gets a header and a zero count.
    FillGrid(world, 4, 4, 10, 2, [](int x, int) { return x % 2; });
    const QStringList code =
        RobotPageProgram(*world.project, *world.library, DefaultFeederTable(5), Page(3, 3, 0, 2));
    EXPECT_EQ(code, Lines({{"(** Page X0Y2  **)"},
                           FeederHeader(1),
                           TileCount(0),
                           FeederHeader(2),
                           TileCount(0),
                           Finish}));
}

TEST(RobotCode, TilesFromIndexFourTakeTheFeederTable) {
    DrawWorld world;
    // Six cells in one row, one per tile, so the picks come in tile order, one per feeder.
    FillGrid(world, 6, 1, 10, 6, [](int x, int) { return x; });
    const QStringList standard = PickMoves(
        RobotPageProgram(*world.project, *world.library, DefaultFeederTable(5), Page(10, 10)));
    EXPECT_EQ(standard, (QStringList{"g0 X0.00 Y0.00", "g0 X0.00 Y300.00", "g0 X0.00 Y0.00",
                                     "g0 X0.00 Y0.00", "g0 X0.00 Y1200.00", "g0 X0.00 Y1500.00"}));

    // table[1] is feeder 1, used by tile 0, and the appended sixth entry is feeder 5, used by tile
    // 4; the expected moves show each edited point replacing the default one.
    FeederTable table = DefaultFeederTable(5);
    table.push_back({-100.5f, 40});
    table[1] = {5, 6};
    const QStringList edited =
        RobotPageProgram(*world.project, *world.library, table, Page(10, 10));
    EXPECT_EQ(PickMoves(edited)[0], "g0 X5.00 Y6.00");
    EXPECT_EQ(PickMoves(edited)[4], "g0 X-100.50 Y40.00");
    EXPECT_EQ(edited.last(), "g0 X5.00 Y6.00"); // feeder 1 is the return position
}

TEST(RobotCode, CodeFilesEndEveryLineInCarriageReturnLineFeed) {
    QTemporaryDir out;
    const QString file = out.filePath("Robot_X0Y0.txt");
    ASSERT_TRUE(SaveRobotCode({"(** Page X0Y0  **)", "", "g0 X0.00 Y0.00"}, file));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    // Every line ends in CR LF, the last one too, and an empty line becomes a bare CR LF.
    EXPECT_EQ(read.readAll(), QByteArray("(** Page X0Y0  **)\r\n\r\ng0 X0.00 Y0.00\r\n"));
    // Saving into a folder that does not exist fails, and the message names the file.
    const IoResult bad = SaveRobotCode({"x"}, out.filePath("no/such/folder.txt"));
    EXPECT_FALSE(bad);
    EXPECT_TRUE(bad.message.contains("folder.txt"));
}

TEST(RobotCode, EveryPageGoesIntoAFileOfItsOwn) {
    DrawWorld world;
    // 5 x 3 cells on 2 x 2 pages make three page columns and two page rows, so six files named by
    // page column X and row Y.
    FillGrid(world, 5, 3, 10, 2, [](int x, int y) { return (x + y) % 2; });
    QTemporaryDir out;
    ASSERT_TRUE(WriteAllRobotPages(*world.project, *world.library, {}, Page(2, 2), out.path()));
    EXPECT_EQ(FilesIn(out.path()),
              (QStringList{"Robot_X0Y0.txt", "Robot_X0Y1.txt", "Robot_X1Y0.txt", "Robot_X1Y1.txt",
                           "Robot_X2Y0.txt", "Robot_X2Y1.txt"}));
    QTemporaryDir single;
    const QString one = single.filePath(RobotCodeName(2, 1) + ".txt");
    // A page saved on its own must match, byte for byte, the same page written by the full run.
    ASSERT_TRUE(
        SaveRobotCode(RobotPageProgram(*world.project, *world.library, {}, Page(2, 2, 2, 1)), one));
    QFile a(one), b(out.filePath("Robot_X2Y1.txt"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(RobotCode, BadPageSetupsAreRefused) {
    const struct {
        RobotPageSetup setup;
        bool accepted;
    } cases[] = {{Page(10, 10), true}, {Page(1, 1, 4, 5), true},     {Page(0, 10), false},
                 {Page(10, 0), false}, {Page(10, 10, -1, 0), false}, {Page(10, 10, 0, -1), false}};
    // A value from ValidateRobotPageSetup means refusal: zero cells per page and negative page
    // indexes are refused, while a page past the mosaic, like (4, 5), is accepted.
    for (const auto& c : cases) EXPECT_EQ(!ValidateRobotPageSetup(c.setup).has_value(), c.accepted);
}

TEST(FeederTable, DefaultsTextAndSettingsRoundTrips) {
    // With no table at all the points still come from defaults instead of failing.
    EXPECT_EQ(FeederPoint({}, 0).X, -500);
    EXPECT_EQ(FeederPoint({}, 2).Y, 300);
    EXPECT_EQ(FeederPoint({}, 9).Y, 2400);
    const FeederTable table = {{-500, 0}, {1.25f, 2}, {0, 300}, {7, -8}};
    // Text from FeederTableText must parse back to the same table, the fractional 1.25 and
    // negative -8 included.
    const auto parsed = ParseFeederTable(FeederTableText(table));
    ASSERT_TRUE(std::holds_alternative<FeederTable>(parsed));
    const FeederTable& back = std::get<FeederTable>(parsed);
    ASSERT_EQ(back.size(), table.size());
    for (std::size_t f = 0; f < table.size(); ++f) {
        EXPECT_EQ(back[f].X, table[f].X);
        EXPECT_EQ(back[f].Y, table[f].Y);
    }

    QTemporaryDir dir;
    QSettings settings(dir.filePath("settings.ini"), QSettings::IniFormat);
    // An empty settings file loads the five-entry default; after a save, the saved four entries
    // come back.
    EXPECT_EQ(LoadFeederTable(settings).size(), 5u);
    SaveFeederTable(settings, table);
    const FeederTable loaded = LoadFeederTable(settings);
    ASSERT_EQ(loaded.size(), table.size());
    EXPECT_EQ(loaded[3].X, 7);
    EXPECT_EQ(loaded[3].Y, -8);
}

TEST(FeederTable, TextNamesFeedersAndBadLinesAreReported) {
    const struct {
        const char* text;
        bool ok;
        int feeder;
        float x, y;
    } cases[] = {
        {"# feeder X Y\n7 10 20\n", true, 7, 10, 20},
        {"1, 2.5, -3\n", true, 1, 2.5f, -3},
        {"\n\n  3\t4 5  \n", true, 3, 4, 5},
        {"1 2\n", false, 0, 0, 0},
        {"1 2 x\n", false, 0, 0, 0},
        {"-1 2 3\n", false, 0, 0, 0},
        {"10002 0 0\n", false, 0, 0, 0},
    };
    // Each line names a feeder, then its X and Y, split by spaces, tabs or commas, and a # line
    // and blank lines are skipped; two fields, a non-number, a negative feeder or feeder 10002
    // fail the whole parse.
    for (const auto& c : cases) {
        const auto parsed = ParseFeederTable(QString::fromUtf8(c.text));
        ASSERT_EQ(std::holds_alternative<FeederTable>(parsed), c.ok) << c.text;
        if (!c.ok) continue;
        const FeederTable& t = std::get<FeederTable>(parsed);
        EXPECT_EQ(FeederPoint(t, c.feeder).X, c.x);
        EXPECT_EQ(FeederPoint(t, c.feeder).Y, c.y);
        EXPECT_EQ(FeederPoint(t, 2).Y, c.feeder == 2 ? c.y : 300); // the others keep defaults
    }
}
