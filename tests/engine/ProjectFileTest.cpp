/*
 * Checks how projects are saved to and loaded from disk. SaveProject writes Mosaic.Prj under
 * RootPath with a header followed by one record per cell: rows 0 through Vcc of a grid, or the
 * ring cells in use. SaveProjectFile writes the whole ring storage and then a 4-byte count.
 * LoadProject and LoadProjectFile read each form back, refuse counts, sizes, flags or positions
 * that are out of range, and then leave the project and options untouched. Each test runs in its
 * own temporary folder through the fixture's helpers.
 */
#include "engine/MosaicProject.h"

#include "base/LimitedFileSize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The bytes of one cell record in the file; the tests use it interchangeably with sizeof(TCell).
constexpr qint64 CellBytes = 2664;
// The header is the project, pattern and render-option structs written one after another, as the
// refused-count test builds by hand.
constexpr qint64 HeaderBytes = 3424;

class ProjectFileTest : public ::testing::Test {
protected:
    // Every path the tests use lies in this folder, so a failure to create it ends the test.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::unique_ptr<TMosaicProject> gridProject(int cols, int rows) {
        auto p = std::make_unique<TMosaicProject>();
        p->cfg.ProjectPatternType = PatternTypeGrid;
        p->cfg.Hcc = cols;
        p->cfg.Vcc = rows;
        p->cfg.CellWdf = p->cfg.CellHtf = 50;
        p->cfg.CanvasScale = 1;
        // RootPath points at the temporary folder, so SaveProject writes Mosaic.Prj there.
        p->cfg.RootPath.assign(dir.path().toLocal8Bit().toStdString());
        // Sizing must come before Cell_Reset, which lays out cells from the configuration.
        sizeAsTheWizardDoes(*p);
        p->Cell_Reset();
        return p;
    }

    // Rings of 50-pixel cells 50 apart around a start radius of 20, laid out and sized.
    std::unique_ptr<TMosaicProject> ringProject(int circles, int divisor = 0) {
        auto p = std::make_unique<TMosaicProject>();
        p->cfg.ProjectPatternType = PatternTypeRings;
        p->cfg.CircleCount = circles;
        p->cfg.Rstart = 20;
        p->cfg.Rinc = 50;
        p->cfg.CellSpace = 50;
        p->cfg.Commondivisor = divisor;
        p->cfg.RootPath.assign(dir.path().toLocal8Bit().toStdString());
        sizeAsTheWizardDoes(*p);
        p->Cell_Reset();
        return p;
    }

    // The sizes the wizard derives: pixel unit, scales 1.
    static void sizeAsTheWizardDoes(TMosaicProject& p) {
        p.cfg.CanvasUnit = UnitPixel;
        // A default project has no cell size, so it gets 50.
        if (p.cfg.CellWdf == 0) p.cfg.CellWdf = p.cfg.CellHtf = 50;
        const TPointF size = p.GetProjectSize();
        // The floor of 2 keeps the full size at 2 or more, whatever GetProjectSize returns.
        p.cfg.FullWidthF = std::max(size.X, 2.0f);
        p.cfg.FullHeightF = std::max(size.Y, 2.0f);
        p.MainSize_Update();
    }

    QString path(const char* name) const { return dir.filePath(name); }

    static QByteArray readFile(const QString& name) {
        QFile f(name);
        // EXPECT rather than ASSERT, because this helper returns a value; on failure it yields an
        // empty array.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    static void writeFile(const QString& name, const QByteArray& data) {
        QFile f(name);
        // An ASSERT here returns only from the helper, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    QTemporaryDir dir;
    TRenderOptions options = DefaultRenderOptions();
};

// Gives every cell of the layout a recognisable tile, turn, priority and colour.
void markCells(TMosaicProject& p, int seed) {
    int n = seed;
    p.forEachCell([&n](TCell& c) {
        // n counts up from the seed in forEachCell order: TileID is n mod 97, Rotate is a multiple
        // of π/3 in one of six turns, PriLevel runs 0–3, and the colour bytes vary with n.
        c.TileID = n % 97;
        c.Rotate = (n % 6) * 1.0471975511965976;
        c.PriLevel = n % 4;
        c.ICinfo.ci1.rgba = {std::uint8_t(n), std::uint8_t(n * 3), std::uint8_t(n * 7), 255};
        c.ICinfo.ci64[63].rgb = 0xFF000000u + n;
        ++n;
    });
}

} // namespace

TEST_F(ProjectFileTest, GridFileHasTheDocumentedSizeAndCarriesRowVcc) {
    auto p = gridProject(60, 60);
    // Row 60 equals Vcc; it exists in Cells and is saved too.
    for (int c = 0; c < 60; ++c) p->Cells[60][c].TileID = 1000 + c;
    ASSERT_TRUE(p->SaveProject(options));
    const QByteArray data = readFile(path("Mosaic.Prj"));
    // 3424 + 61 rows · 60 columns · 2664 = 9753664 bytes.
    ASSERT_EQ(data.size(), 9753664);
    for (int c = 0; c < 60; ++c) {
        TCell stored;
        // A record lies at the header plus (row · columns + column) records, so row 60 starts at
        // index 3600.
        std::memcpy(&stored, data.constData() + HeaderBytes + (60 * 60 + c) * CellBytes, CellBytes);
        EXPECT_EQ(stored.TileID, 1000 + c);
    }
}

TEST_F(ProjectFileTest, RingFileHoldsOnlyTheRingCellsInUse) {
    auto rings = ringProject(40, 2);
    TMosaicProject& p = *rings;
    // Forty rings at divisor 2 hold 4960 cells.
    ASSERT_EQ(p.cfg.AddonTilesCount, 4960);
    ASSERT_TRUE(p.SaveProject(options));
    // 3424 + 4960 · 2664 = 13216864: only the ring cells in use are written.
    EXPECT_EQ(QFileInfo(path("Mosaic.Prj")).size(), 13216864);

    ASSERT_TRUE(p.SaveProjectFile(path("TempMosaic.Prj"), options));
    // The quick save writes the whole ring storage, 26642664 bytes or 10001 records, plus a 4-byte
    // count.
    EXPECT_EQ(QFileInfo(path("TempMosaic.Prj")).size(), HeaderBytes + 26642664 + 4);
}

TEST_F(ProjectFileTest, SaveClearLoadRestoresCellsPatternAndOptions) {
    auto p = gridProject(7, 5);
    markCells(*p, 11);
    // Values off their defaults in the pattern, project and options let the byte comparisons catch
    // any field that fails to travel.
    p->patterncfg.CellGroup[0][0].CellShape = 20;
    p->cfg.searchDone = true;
    options.RandomLevel = 3;
    options.GroutColor = 0xFF102030;
    options.DitherLevel = 0.25f;
    ASSERT_TRUE(p->SaveProject(options));
    ASSERT_TRUE(p->SaveProjectFile(path("TempMosaic.Prj"), options));

    for (const auto& [name, quick] : {std::pair{"Mosaic.Prj", false}, {"TempMosaic.Prj", true}}) {
        // Loading into a marked 3 by 3 grid would show any field or cell that the load left over.
        auto loaded = gridProject(3, 3);
        markCells(*loaded, 500);
        TRenderOptions loadedOptions = DefaultRenderOptions();
        const IoResult result = quick ? loaded->LoadProjectFile(path(name), loadedOptions)
                                      : loaded->LoadProject(path(name), loadedOptions);
        ASSERT_TRUE(result) << result.message.toStdString();
        // The comparison covers whole structs byte for byte, padding included.
        EXPECT_EQ(std::memcmp(&loaded->cfg, &p->cfg, sizeof(TprojectCFG)), 0) << name;
        EXPECT_EQ(std::memcmp(&loaded->patterncfg, &p->patterncfg, sizeof(TpatternCfg)), 0);
        EXPECT_EQ(std::memcmp(&loadedOptions, &options, sizeof(TRenderOptions)), 0);
        // r reaches 5 so that row Vcc is compared as well.
        for (int r = 0; r <= 5; ++r)
            for (int c = 0; c < 7; ++c)
                ASSERT_EQ(std::memcmp(&loaded->Cells[r][c], &p->Cells[r][c], sizeof(TCell)), 0)
                    << name << " cell " << c << "," << r;
    }
}

TEST_F(ProjectFileTest, SmallerGridLeavesOuterCellsAsTheyWere) {
    auto small = gridProject(2, 2);
    ASSERT_TRUE(small->SaveProject(options));
    auto large = gridProject(10, 10);
    markCells(*large, 3);
    // Cell [5][5] lies outside the 2 by 2 file, whose rows 0–2 cover only columns 0–1, so it must
    // keep every byte.
    const TCell outside = large->Cells[5][5];
    ASSERT_TRUE(large->LoadProject(path("Mosaic.Prj"), options));
    EXPECT_EQ(large->cfg.Hcc, 2);
    // Cell [0][0] takes its value from the file, so the load did overwrite the cells the file
    // covers.
    EXPECT_EQ(large->Cells[0][0].TileID, -1);
    EXPECT_EQ(std::memcmp(&large->Cells[5][5], &outside, sizeof(TCell)), 0);
}

TEST_F(ProjectFileTest, QuickSaveTrailingCountWins) {
    TMosaicProject p;
    sizeAsTheWizardDoes(p);
    p.cfg.AddonTilesCount = 12;
    ASSERT_TRUE(p.SaveProjectFile(path("TempMosaic.Prj"), options));
    QByteArray data = readFile(path("TempMosaic.Prj"));
    const std::int32_t trailer = 7;
    // Only the trailing count is changed; the header still says 12.
    std::memcpy(data.data() + data.size() - 4, &trailer, 4);
    writeFile(path("TempMosaic.Prj"), data);
    ASSERT_TRUE(p.LoadProjectFile(path("TempMosaic.Prj"), options));
    EXPECT_EQ(p.cfg.AddonTilesCount, 7);
}

TEST_F(ProjectFileTest, TruncatedFileFillsWhatItReaches) {
    auto p = gridProject(4, 4);
    markCells(*p, 40);
    ASSERT_TRUE(p->SaveProject(options));
    QByteArray data = readFile(path("Mosaic.Prj"));
    data.truncate(HeaderBytes + 6 * CellBytes + 100); // row 0, two cells of row 1, a bit more
    writeFile(path("Mosaic.Prj"), data);

    auto target = gridProject(4, 4);
    markCells(*target, 900);
    const TCell untouched = target->Cells[2][0];
    const TCell partlyCovered = target->Cells[1][2];
    ASSERT_TRUE(target->LoadProject(path("Mosaic.Prj"), options));
    EXPECT_EQ(target->Cells[1][1].TileID, p->Cells[1][1].TileID);
    // The first 100 bytes of cell [1][2] come from the file and the rest keep their old bytes, so
    // a partial record is read in place.
    EXPECT_EQ(std::memcmp(&target->Cells[1][2], &p->Cells[1][2], 100), 0);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&target->Cells[1][2]) + 100,
                          reinterpret_cast<const char*>(&partlyCovered) + 100, CellBytes - 100),
              0);
    // Cells past the end of the file are left as they were, and the load still succeeds.
    EXPECT_EQ(std::memcmp(&target->Cells[2][0], &untouched, sizeof(TCell)), 0);
}

TEST_F(ProjectFileTest, CountsBeyondTheStorageAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        int vcc, hcc, rings;
        std::int32_t trailer; // quick-save only; 0 keeps the cfg count
        int groupCount;
    };
    // Each case makes one count too large or negative for the storage, or out of range in the
    // pattern.
    const Case cases[] = {
        {"101 rows", 101, 10, 0, 0, 1},
        {"101 columns", 10, 101, 0, 0, 1},
        {"negative rows", -2, 10, 0, 0, 1},
        {"10001 ring cells", 0, 0, 10001, 0, 1},
        {"negative ring count", 0, 0, -1, 0, 1},
        {"trailer beyond storage", 0, 0, 5, 20000, 1},
        {"pattern group of 9", 3, 3, 0, 0, 9},
        {"huge grid in a quick save", 2000000000, 2000000000, 0, 5, 1},
    };
    for (const Case& c : cases) {
        TMosaicProject source;
        sizeAsTheWizardDoes(source);
        source.cfg.Vcc = c.vcc;
        source.cfg.Hcc = c.hcc;
        source.cfg.AddonTilesCount = c.rings;
        source.patterncfg.HorzGroupCount = c.groupCount;
        // Write a header-only file by hand: the writer itself never sees such counts.
        QByteArray data;
        data.append(reinterpret_cast<const char*>(&source.cfg), sizeof(TprojectCFG));
        data.append(reinterpret_cast<const char*>(&source.patterncfg), sizeof(TpatternCfg));
        data.append(reinterpret_cast<const char*>(&options), sizeof(TRenderOptions));
        // A nonzero trailer makes a quick file: zeroed ring storage followed by that count.
        const bool quick = c.trailer != 0;
        if (quick) {
            data.append(QByteArray(AddonStorage * CellBytes, '\0'));
            data.append(reinterpret_cast<const char*>(&c.trailer), 4);
        }
        writeFile(path("bad.Prj"), data);

        auto target = gridProject(5, 5);
        markCells(*target, 1);
        const TprojectCFG before = target->cfg;
        const TCell cellBefore = target->Cells[0][0];
        TRenderOptions targetOptions = DefaultRenderOptions();
        // The marked cells, the saved configuration and a RandomLevel of 42 reveal any partial
        // write by a refused load.
        targetOptions.RandomLevel = 42;
        const IoResult result = quick ? target->LoadProjectFile(path("bad.Prj"), targetOptions)
                                      : target->LoadProject(path("bad.Prj"), targetOptions);
        EXPECT_FALSE(result) << c.what;
        // Each refusal names the file it read.
        EXPECT_TRUE(result.message.contains("bad.Prj")) << result.message.toStdString();
        EXPECT_EQ(std::memcmp(&target->cfg, &before, sizeof(TprojectCFG)), 0) << c.what;
        EXPECT_EQ(std::memcmp(&target->Cells[0][0], &cellBefore, sizeof(TCell)), 0) << c.what;
        EXPECT_EQ(targetOptions.RandomLevel, 42) << c.what;
    }
}

TEST_F(ProjectFileTest, MissingFileAndUnwritableFolderAreReported) {
    TMosaicProject p;
    const IoResult missing = p.LoadProject(path("nothing-here.Prj"), options);
    EXPECT_FALSE(missing);
    EXPECT_TRUE(missing.message.contains("nothing-here.Prj"));

    // A folder that does not exist makes the save fail.
    p.cfg.RootPath.assign(path("no/such/folder").toLocal8Bit().toStdString());
    EXPECT_FALSE(p.SaveProject(options));
}

TEST_F(ProjectFileTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    auto small = gridProject(2, 2);
    ASSERT_TRUE(small->SaveProject(options));
    const QByteArray before = readFile(path("Mosaic.Prj"));
    auto large = gridProject(60, 60);
    const IoResult saved = [&] {
        // LimitedFileSize is scoped to the lambda, so the 1 MiB cap applies only while saving the
        // file of about 9.7 MB.
        const LimitedFileSize fullDisk(1 << 20);
        return large->SaveProject(options);
    }();
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.message.contains("File too large")) << saved.message.toStdString();
    // The old file is left intact and no temporary file remains, hidden files included.
    EXPECT_EQ(readFile(path("Mosaic.Prj")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Mosaic.Prj"});
}

TEST_F(ProjectFileTest, SavingReplacesAnExistingFile) {
    // An existing 50 MB file is replaced, not partly overwritten, so the result is just 3424 bytes
    // plus 3 rows · 2 columns of records.
    writeFile(path("Mosaic.Prj"), QByteArray(50'000'000, 'x'));
    auto p = gridProject(2, 2);
    ASSERT_TRUE(p->SaveProject(options));
    EXPECT_EQ(QFileInfo(path("Mosaic.Prj")).size(), HeaderBytes + 3 * 2 * CellBytes);
}

namespace {

// data with value written over the bytes at offset.
template <typename T> QByteArray withValue(QByteArray data, qint64 offset, T value) {
    // Exactly sizeof value bytes are written, so passing a double, float or int32 picks the width
    // of the field being overwritten.
    std::memcpy(data.data() + offset, &value, sizeof value);
    return data;
}

std::uint8_t byteOf(const bool& flag) {
    // Copying the raw byte shows what the bool holds in memory, rather than what reading it as a
    // bool would yield.
    std::uint8_t byte;
    std::memcpy(&byte, &flag, 1);
    return byte;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(ProjectFileTest, SizesAndScalesTheWizardCannotMakeAreRefusedAndChangeNothing) {
    auto p = gridProject(4, 3);
    ASSERT_TRUE(p->SaveProject(options));
    const QByteArray good = readFile(path("Mosaic.Prj"));
    struct Case {
        const char* what;
        qint64 offset;
        double value;
    };
    // Each case overwrites one double in the project header of a good file with a value the wizard
    // never produces: zero, negative, not a number, infinite, or too large.
    const Case cases[] = {
        {"WidthPx 0", 496, 0},
        {"WidthPx NaN", 496, NaN},
        {"HeightPx negative", 504, -5},
        {"HeightPx above 8000", 504, 8000.5},
        {"PreviewScale 100", 472, 100},
        {"PreviewScale 0", 472, 0},
        {"CanvasScale inf", 512, Inf},
        {"CellPlanScale NaN", 488, NaN},
        {"FullWidthF 40000", 384, 40000},
        {"FullHeightF 20000", 392, 20000},
        {"FullWidthPX 9000", 448, 9000},
        {"FullHeightpx 0", 456, 0},
        {"CellWdPx 0", 416, 0},
        {"CellHtPx 401", 424, 401},
        {"CellWdf NaN", 336, NaN},
        {"CellHtf 0", 344, 0},
        {"gap 101 pixels", 432, 101},
        {"gap -1 pixel", 440, -1},
        {"CellSpace NaN", 296, NaN},
        {"Rinc inf", 288, Inf},
    };
    for (const Case& c : cases) {
        // One value is changed at a time, so each refusal comes from that field alone.
        writeFile(path("Mosaic.Prj"), withValue(good, c.offset, c.value));
        auto target = gridProject(2, 2);
        markCells(*target, 5);
        const TprojectCFG before = target->cfg;
        const TCell cellBefore = target->Cells[0][0];
        const IoResult result = target->LoadProject(path("Mosaic.Prj"), options);
        EXPECT_FALSE(result) << c.what;
        EXPECT_TRUE(result.message.contains("Mosaic.Prj")) << result.message.toStdString();
        // The message must fit on one line.
        EXPECT_FALSE(result.message.contains('\n')) << "one line";
        EXPECT_EQ(std::memcmp(&target->cfg, &before, sizeof before), 0) << c.what;
        EXPECT_EQ(std::memcmp(&target->Cells[0][0], &cellBefore, sizeof cellBefore), 0) << c.what;
    }
    // The unchanged file still loads, so each refusal above came from its field.
    writeFile(path("Mosaic.Prj"), good);
    auto target = gridProject(2, 2);
    EXPECT_TRUE(target->LoadProject(path("Mosaic.Prj"), options)) << "the file as saved loads";
}

TEST_F(ProjectFileTest, BooleansAreReadAsZeroOrOne) {
    auto p = gridProject(2, 2);
    ASSERT_TRUE(p->SaveProject(options));
    QByteArray data = readFile(path("Mosaic.Prj"));
    // cell10 is the record of row 0, column 1; extraRow is record 4, the first cell of row Vcc (2)
    // in a 2-column grid.
    const qint64 cell10 = HeaderBytes + CellBytes; // row 0, column 1
    const qint64 extraRow = HeaderBytes + 4 * CellBytes;
    // Each byte gives a bool a value other than 0 or 1.
    for (const auto& [offset, byte] : {std::pair<qint64, char>{520, 7}, // searchDone
                                       {3360 + 0, char(0x80)},          // UseAll
                                       {3360 + 24, 2},                  // DitherOn
                                       {3360 + 34, 9},                  // MainImageBackground
                                       {cell10 + 52, char(0xFF)},       // NewTypeCell
                                       {cell10 + 2660, 5},              // enable
                                       {extraRow + 2660, 3}})           // row Vcc's enable
        data[offset] = byte;
    writeFile(path("Mosaic.Prj"), data);

    auto loaded = gridProject(2, 2);
    TRenderOptions loadedOptions = DefaultRenderOptions();
    ASSERT_TRUE(loaded->LoadProject(path("Mosaic.Prj"), loadedOptions));
    // After loading, each flag holds exactly the byte 1.
    for (const bool* flag :
         {&loaded->cfg.searchDone, &loadedOptions.UseAll, &loadedOptions.DitherOn,
          &loadedOptions.MainImageBackground, &loaded->Cells[0][1].NewTypeCell,
          &loaded->Cells[0][1].enable, &loaded->Cells[2][0].enable})
        EXPECT_EQ(byteOf(*flag), 1);
    EXPECT_EQ(byteOf(loadedOptions.RgbMatch), 0) << "false stays 0";
}

TEST_F(ProjectFileTest, CellsAtPlacesThatAreNoNumberAreRefused) {
    auto grid = gridProject(3, 2);
    ASSERT_TRUE(grid->SaveProject(options));
    const QByteArray gridFile = readFile(path("Mosaic.Prj"));
    // A grid record lies at the header plus (r · 3 + c) records.
    const auto gridCell = [](int c, int r) { return HeaderBytes + (r * 3 + c) * CellBytes; };
    struct Case {
        const char* where; // as the message names the cell
        qint64 offset;
        float value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each case puts not a number, an infinity or 1e30 into one float of a cell; 1e30 is finite
    // but is refused too, and the message names the cell as (column, row).
    const Case cases[] = {
        {"grid cell (1, 0)", gridCell(1, 0) + 20, nan},   // CellRectReal.Left
        {"grid cell (2, 1)", gridCell(2, 1) + 48, inf},   // CellRect.Bottom
        {"grid cell (0, 1)", gridCell(0, 1) + 60, -inf},  // CellCenterReal.Y
        {"grid cell (2, 0)", gridCell(2, 0) + 64, 1e30f}, // CellPolyReal.pt[0].X
    };
    for (const Case& c : cases) {
        writeFile(path("Mosaic.Prj"), withValue(gridFile, c.offset, c.value));
        auto target = gridProject(3, 2);
        const IoResult result = target->LoadProject(path("Mosaic.Prj"), options);
        EXPECT_FALSE(result) << c.where;
        EXPECT_TRUE(result.message.contains(c.where)) << result.message.toStdString();
    }
    // A turn that is no number, too.
    writeFile(path("Mosaic.Prj"), withValue(gridFile, gridCell(1, 1) + 160, NaN));
    auto target = gridProject(3, 2);
    EXPECT_FALSE(target->LoadProject(path("Mosaic.Prj"), options));
    // Row Vcc travels with the file but no operation reads it: what it holds is no reason to
    // refuse.
    writeFile(path("Mosaic.Prj"), withValue(gridFile, HeaderBytes + 6 * CellBytes + 20, nan));
    EXPECT_TRUE(target->LoadProject(path("Mosaic.Prj"), options));
}

TEST_F(ProjectFileTest, RingCellsAtPlacesThatAreNoNumberAreRefused) {
    auto p = ringProject(3);
    // Three rings at divisor 0 hold 2 + 8 + 15 = 25 cells.
    ASSERT_EQ(p->cfg.AddonTilesCount, 25);
    ASSERT_TRUE(p->SaveProject(options));
    const QByteArray data = readFile(path("Mosaic.Prj"));
    writeFile(path("Mosaic.Prj"), withValue(data, HeaderBytes + 4 * CellBytes + 56,
                                            std::numeric_limits<float>::quiet_NaN()));
    // A default project loads the ring file, and the message names the bad record as ring cell 4.
    TMosaicProject target;
    const IoResult result = target.LoadProject(path("Mosaic.Prj"), options);
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.contains("ring cell 4")) << result.message.toStdString();
}

TEST_F(ProjectFileTest, AFileShorterThanItsHeaderIsNamedAsTooShort) {
    // Sizes of 0, 1000 and 3423 bytes all fall short of the 3424-byte header.
    for (const int size : {0, 1000, int(HeaderBytes) - 1}) {
        writeFile(path("Mosaic.Prj"), QByteArray(size, '\0'));
        TMosaicProject p;
        const IoResult result = p.LoadProject(path("Mosaic.Prj"), options);
        EXPECT_FALSE(result) << size;
        EXPECT_TRUE(result.message.contains("too short to be a project file"))
            << result.message.toStdString();
    }
}

TEST_F(ProjectFileTest, QuickSaveTrailingCountInRangeWinsOverAHeaderCountOutOfRange) {
    TMosaicProject p;
    sizeAsTheWizardDoes(p);
    p.cfg.AddonTilesCount = 12;
    ASSERT_TRUE(p.SaveProjectFile(path("TempMosaic.Prj"), options));
    const QByteArray data = readFile(path("TempMosaic.Prj"));
    for (const std::int32_t header : {50000, -3}) {
        // Offset 256 holds the header's ring count; 50000 and -3 are both out of range, but the
        // trailing 12 is in range, so it is used and the load succeeds.
        writeFile(path("TempMosaic.Prj"), withValue(data, 256, header));
        TMosaicProject loaded;
        const IoResult result = loaded.LoadProjectFile(path("TempMosaic.Prj"), options);
        ASSERT_TRUE(result) << result.message.toStdString();
        EXPECT_EQ(loaded.cfg.AddonTilesCount, 12);
    }
}
