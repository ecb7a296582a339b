/*
 * Exercises saving and loading pattern files as raw byte copies of a `TpatternCfg` record, plus
 * listing pattern files from a packaged folder and a user folder. Records are filled byte by byte
 * from a seeded generator, so whole-record byte comparison shows exactly which bytes a load wrote.
 * The tests cover files that are exact, short, long, empty, missing, or carry bad group counts or
 * unusable numbers. Every refused load must leave the caller's record untouched and name the file
 * in its message.
 */
#include "pattern/PatternFile.h"
#include "pattern/Pattern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>

namespace {

// A record whose every byte is set, group counts and the numbers of every position kept valid.
TpatternCfg ScrambledPattern(unsigned seed, int cols = 3, int rows = 5) {
    // Every byte, padding included, starts random and repeatable for a given seed. The counts are
    // then set, and all 8 x 8 positions get finite numbers in [-2, 2), so the record passes
    // validation whatever counts inside 1..8 are chosen.
    TpatternCfg p;
    std::mt19937 random(seed);
    auto* bytes = reinterpret_cast<unsigned char*>(&p);
    for (std::size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<unsigned char>(random());
    p.HorzGroupCount = cols;
    p.VertGroupCount = rows;
    std::uniform_real_distribution<double> number(-2, 2);
    for (int r = 0; r < PatternGroupMax; ++r)
        for (int c = 0; c < PatternGroupMax; ++c) {
            TpatternCell& e = p.CellGroup[r][c];
            e.Rotate = static_cast<float>(number(random));
            e.Hscale = number(random);
            e.Vscale = number(random);
            e.Hoffset = number(random);
            e.Voffset = number(random);
        }
    return p;
}

// Compares the whole record, padding included. This is meaningful because loading copies raw
// bytes.
bool SameBytes(const TpatternCfg& a, const TpatternCfg& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A failed ASSERT here returns only from this helper; the calling test then continues with
// whatever file exists.
void WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The record's raw bytes: `sizeof p` is 2832, one whole file.
QByteArray BytesOf(const TpatternCfg& p) {
    return QByteArray(reinterpret_cast<const char*>(&p), sizeof p);
}

} // namespace

class PatternFileTest : public testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PatternFileTest, SaveWritesTheRecordAndLoadRestoresItByteForByte) {
    const TpatternCfg original = ScrambledPattern(1);
    const QString file = path("round.pat");
    ASSERT_TRUE(SavePatternFile(file, original));
    // The saved file is exactly one record long.
    EXPECT_EQ(QFileInfo(file).size(), 2832);

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), BytesOf(original));

    // The target starts as a different scrambled record, so any byte the load skipped would differ
    // from `original`.
    TpatternCfg loaded = ScrambledPattern(2);
    const PatternLoadResult result = LoadPatternFile(file, loaded);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    EXPECT_TRUE(SameBytes(loaded, original));
}

TEST_F(PatternFileTest, ShortFileOverwritesOnlyTheBytesItHas) {
    const TpatternCfg before = ScrambledPattern(3, 2, 2);
    const TpatternCfg source = ScrambledPattern(4, 4, 6);
    const QString file = path("short.pat");
    // Only the first 1000 of 2832 bytes are written. The remaining 1832 bytes of `p` must keep
    // `before`'s values, while the first 1000 take `source`'s.
    WriteBytes(file, BytesOf(source).left(1000));

    TpatternCfg p = before;
    EXPECT_TRUE(LoadPatternFile(file, p).ok);
    const auto* got = reinterpret_cast<const unsigned char*>(&p);
    EXPECT_EQ(std::memcmp(got, &source, 1000), 0);
    EXPECT_EQ(std::memcmp(got + 1000, reinterpret_cast<const char*>(&before) + 1000, 1832), 0);
    // The 4 x 6 counts from `source` fall within the 1..8 limits, so the partial record is
    // accepted.
    EXPECT_EQ(p.HorzGroupCount, 4); // the counts lie within the first 1000 bytes
}

TEST_F(PatternFileTest, LongFileContributesOnlyItsFirstRecord) {
    const TpatternCfg source = ScrambledPattern(5);
    const QString file = path("long.pat");
    // The 500 trailing bytes beyond one record must be ignored.
    WriteBytes(file, BytesOf(source) + QByteArray(500, '\x7f'));
    TpatternCfg p = DefaultPatternCfg();
    EXPECT_TRUE(LoadPatternFile(file, p).ok);
    EXPECT_TRUE(SameBytes(p, source));
}

TEST_F(PatternFileTest, EmptyOrMissingFileLeavesTheRecordAlone) {
    const TpatternCfg before = ScrambledPattern(6);
    WriteBytes(path("empty.pat"), {});
    // An empty file and an absent file are both reported as success with no message and no change
    // to the record.
    for (const QString& file : {path("empty.pat"), path("absent.pat")}) {
        TpatternCfg p = before;
        const PatternLoadResult result = LoadPatternFile(file, p);
        EXPECT_TRUE(result.ok) << file.toStdString();
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_TRUE(SameBytes(p, before));
    }
}

TEST_F(PatternFileTest, PatternWithUnusableGroupCountsIsRefused) {
    const TpatternCfg before = ScrambledPattern(7);
    // Counts of 0, 9 and -2 lie outside 1..8. The message must name the file and quote the counts
    // as "(found cols x rows)".
    const std::pair<int, int> counts[] = {{0, 1}, {9, 1}, {1, 0}, {1, 9}, {-2, 4}};
    for (const auto& [cols, rows] : counts) {
        SCOPED_TRACE(testing::Message() << cols << " x " << rows);
        const QString file = path("bad.pat");
        WriteBytes(file, BytesOf(ScrambledPattern(8, cols, rows)));
        TpatternCfg p = before;
        const PatternLoadResult result = LoadPatternFile(file, p);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains("bad.pat"));
        EXPECT_TRUE(result.message.contains(QString("(found %1 x %2)").arg(cols).arg(rows)));
        EXPECT_TRUE(SameBytes(p, before));
    }
}

TEST_F(PatternFileTest, PositionsWithNumbersThatAreNoneOrEnormousAreRefusedByName) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        void (*damage)(TpatternCell&, double);
        double value;
    } cases[] = {
        {"Hscale NaN", [](TpatternCell& e, double v) { e.Hscale = v; }, nan},
        {"Vscale 1e300", [](TpatternCell& e, double v) { e.Vscale = v; }, 1e300},
        {"Hoffset -inf", [](TpatternCell& e, double v) { e.Hoffset = v; },
         -std::numeric_limits<double>::infinity()},
        {"Voffset 1001", [](TpatternCell& e, double v) { e.Voffset = v; }, 1001},
        {"Rotate NaN", [](TpatternCell& e, double v) { e.Rotate = float(v); }, nan},
    };
    const TpatternCfg before = ScrambledPattern(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Position [1, 0] lies inside the 2 x 2 group, so its damaged value must be refused, and
        // the message must name both the file and the position.
        TpatternCfg damaged = ScrambledPattern(9, 2, 2);
        c.damage(damaged.CellGroup[1][0], c.value);
        WriteBytes(path("huge.pat"), BytesOf(damaged));
        TpatternCfg p = before;
        const PatternLoadResult result = LoadPatternFile(path("huge.pat"), p);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains("huge.pat")) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains("[1, 0]")) << result.message.toStdString();
        EXPECT_TRUE(SameBytes(p, before));
    }
    // Positions outside the group may hold anything.
    TpatternCfg unused = ScrambledPattern(9, 2, 2);
    unused.CellGroup[5][5].Hscale = nan;
    WriteBytes(path("ok.pat"), BytesOf(unused));
    TpatternCfg p = before;
    EXPECT_TRUE(LoadPatternFile(path("ok.pat"), p).ok);
}

TEST_F(PatternFileTest, ShortFileWithoutCountsKeepsTheCallersCounts) {
    // 100 bytes end before the group counts: the record stays usable.
    const QString file = path("name_only.pat");
    // Every one of the 100 bytes is 5. `Name.Length` therefore reads 5, while `HorzGroupCount`,
    // which lies beyond these bytes, keeps the default 1.
    WriteBytes(file, QByteArray(100, '\x05'));
    TpatternCfg p = DefaultPatternCfg();
    EXPECT_TRUE(LoadPatternFile(file, p).ok);
    EXPECT_EQ(p.Name.Length, 5);
    EXPECT_EQ(p.HorzGroupCount, 1);
}

TEST_F(PatternFileTest, SaveIntoMissingFolderFails) {
    // The folders are not created, so the save reports failure.
    EXPECT_FALSE(SavePatternFile(path("no/such/folder/x.pat"), DefaultPatternCfg()));
}

TEST(ListPatternFiles, PackagedFolderFirstEachInCaseInsensitiveNameOrder) {
    QTemporaryDir packaged, user;
    // Only plain files whose names end in `.pat` in any letter case are listed, so `notes.txt`,
    // `d.pat.jpg` and the folder `folder.pat` are left out.
    for (const char* name : {"b.pat", "A.pat", "c.PAT", "notes.txt", "d.pat.jpg"})
        WriteBytes(packaged.filePath(name), "x");
    for (const char* name : {"Zeta.pat", "alpha.pat", "Beta.pat", "readme"})
        WriteBytes(user.filePath(name), "x");
    ASSERT_TRUE(QDir(packaged.path()).mkdir("folder.pat")); // a folder is no pattern file

    // The lists start with stale entries of different lengths; the call must replace them, not
    // append.
    QStringList names{"stale"}, paths{"stale", "entries"};
    ListPatternFiles(packaged.path(), user.path(), names, paths);

    // Packaged files come first, then user files, each group sorted without regard to case, so
    // `alpha` precedes `Beta`.
    const QStringList expected{"A.pat", "b.pat", "c.PAT", "alpha.pat", "Beta.pat", "Zeta.pat"};
    EXPECT_EQ(names, expected);
    ASSERT_EQ(paths.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // The first three names come from the packaged folder. Paths are compared as absolute
        // folders.
        const QString folder = i < 3 ? packaged.path() : user.path();
        EXPECT_EQ(QFileInfo(paths[i]).fileName(), names[i]);
        EXPECT_EQ(QFileInfo(paths[i]).absolutePath(), QFileInfo(folder).absoluteFilePath());
    }
}

TEST(ListPatternFiles, MissingOrEmptyFolderContributesNothing) {
    QTemporaryDir user;
    WriteBytes(user.filePath("mine.pat"), "x");
    QStringList names, paths;
    // An absent folder, or an empty path on either side, adds nothing. The lists are rebuilt on
    // each call, so `paths` still holds one entry after three calls.
    ListPatternFiles(user.filePath("absent"), user.path(), names, paths);
    EXPECT_EQ(names, QStringList{"mine.pat"});
    ListPatternFiles(QString(), user.path(), names, paths);
    EXPECT_EQ(names, QStringList{"mine.pat"});
    ListPatternFiles(user.path(), QString(), names, paths);
    EXPECT_EQ(names, QStringList{"mine.pat"});
    EXPECT_EQ(paths.size(), 1);
}
