/*
 * Tests extracting a zip into a target folder. Same-named files are replaced and other files stay.
 * An entry leading outside the target is refused. Damage, cancellation or an entry larger than its
 * stated size leave the tree as it was. Progress is reported per entry. Extraction works in a
 * staging folder beside the target, and that folder must be gone afterwards. Each test gets a
 * temporary root holding package.zip and parent/target.
 */
#include "StartupTestSupport.h"

#include "ZipPatching.h"
#include "app/startup/UnzipPackage.h"
#include "packing/ZipWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace startuptest;

namespace {

// The window's line back into its parts.
UnzipProgress ParseStep(const QString& line) {
    // Reads lines of the form "entry/count   name", with three spaces between. A line that does
    // not match gives zeros and an empty name.
    const QRegularExpressionMatch m = QRegularExpression("^(\\d+)/(\\d+)   (.*)$").match(line);
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3)};
}

// Bytes that do not compress, so a damaged byte in the archive lies in this entry's data.
QByteArray noise(int size) {
    // A fixed-seed linear congruential generator. Taking the top byte of each state gives the same
    // bytes every run, and deflate cannot shrink them.
    QByteArray bytes(size, Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (char& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

class UnzipPackageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString zip() const { return root.filePath("package.zip"); }
    // The parent folder is not created in advance, so extraction must create it.
    QString target() const { return root.filePath("parent/target"); }
    QString inTarget(const QString& name) const { return target() + '/' + name; }

    void makeZip(const std::vector<ZipEntry>& entries) const {
        ASSERT_TRUE(WriteZip(zip(), entries).ok);
    }

    QTemporaryDir root;
};

TEST_F(UnzipPackageTest, ExtractsEveryEntryIntoItsFolder) {
    const QByteArray binary("\0\1\2\0\xff", 5);
    // Covers text, binary bytes with NULs, an explicit folder entry, and nested folders that have
    // no folder entries of their own.
    makeZip({{"a.txt", "alpha"}, {"sub/", {}}, {"sub/b.txt", "beta"}, {"deep/er/c.bin", binary}});

    const IoResult result = UnzipPackage(zip(), target());
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(readAll(inTarget("a.txt")), "alpha");
    EXPECT_EQ(readAll(inTarget("sub/b.txt")), "beta");
    EXPECT_EQ(readAll(inTarget("deep/er/c.bin")), binary);
    EXPECT_EQ(QDir(root.filePath("parent"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"target"})
        << "the temporary folder is gone";
}

// Extraction merges into an existing target rather than replacing it.
TEST_F(UnzipPackageTest, ReplacesFilesOfTheSameNameAndKeepsTheRest) {
    ASSERT_TRUE(writeAll(inTarget("a.txt"), "old"));
    ASSERT_TRUE(writeAll(inTarget("mine.txt"), "mine"));
    ASSERT_TRUE(writeAll(inTarget("sub/kept.txt"), "kept"));
    makeZip({{"a.txt", "new"}, {"sub/b.txt", "beta"}});

    ASSERT_TRUE(UnzipPackage(zip(), target()).ok);
    EXPECT_EQ(readAll(inTarget("a.txt")), "new");
    EXPECT_EQ(readAll(inTarget("mine.txt")), "mine");
    EXPECT_EQ(readAll(inTarget("sub/kept.txt")), "kept");
    EXPECT_EQ(readAll(inTarget("sub/b.txt")), "beta");
    EXPECT_EQ(QDir(root.filePath("parent"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"target"});
}

// A missing zip counts as success and creates no target.
TEST_F(UnzipPackageTest, AMissingPackageDoesNothing) {
    EXPECT_TRUE(UnzipPackage(zip(), target()).ok);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

TEST_F(UnzipPackageTest, RefusesAPackageWithAnEntryOutsideTheTarget) {
    ASSERT_TRUE(writeAll(inTarget("a.txt"), "old"));
    const QString absolute = root.filePath("outside/evil.txt");
    // Each bad name sits between good entries. The snapshot of the whole root must not change, so
    // not even the entry before the bad one is written, and the message must quote the bad name.
    for (const QString& bad :
         {QString("../evil.txt"), QString("..\\evil.txt"), QString("sub/../../evil.txt"),
          QString("../../evil.txt"), absolute, QString("C:/evil.txt")}) {
        makeZip({{"a.txt", "new"}, {bad, "evil"}, {"later.txt", "later"}});
        const auto before = snapshot(root.path());

        const IoResult result = UnzipPackage(zip(), target());
        EXPECT_FALSE(result.ok) << bad.toStdString();
        EXPECT_TRUE(result.message.contains(bad)) << result.message.toStdString();
        EXPECT_EQ(snapshot(root.path()), before) << "nothing written for " << bad.toStdString();
        EXPECT_EQ(readAll(inTarget("a.txt")), "old");
    }
    EXPECT_FALSE(QFileInfo::exists(absolute));
}

TEST_F(UnzipPackageTest, ADamagedPackageLeavesTheTargetAsItWas) {
    ASSERT_TRUE(writeAll(inTarget("a.txt"), "old"));
    makeZip({{"a.txt", "new"}, {"b.bin", noise(20000)}});
    const QByteArray good = readAll(zip());
    QByteArray flipped = good;
    // The byte 5000 past the first place the name b.bin appears lies inside that entry's
    // incompressible data. So the damage is in the data, not in a header.
    flipped[good.indexOf("b.bin") + 5000] =
        static_cast<char>(flipped[good.indexOf("b.bin") + 5000] ^ 0x5a);

    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut in half", good.left(good.size() / 2)},
        {"cut before its directory ends", good.left(good.size() - 10)},
        {"a changed byte in an entry's data", flipped},
        {"not an archive", "hello"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeAll(zip(), c.bytes));
        const auto before = snapshot(root.path());

        const IoResult result = UnzipPackage(zip(), target());
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.message.contains("damaged")) << result.message.toStdString();
        EXPECT_EQ(snapshot(root.path()), before) << c.what;
        EXPECT_EQ(readAll(inTarget("a.txt")), "old") << c.what;
    }
}

// A file at the target path makes extraction fail, and the file keeps its contents.
TEST_F(UnzipPackageTest, ATargetThatIsAFileIsNotReplaced) {
    ASSERT_TRUE(writeAll(target(), "a file"));
    makeZip({{"a.txt", "alpha"}});
    EXPECT_FALSE(UnzipPackage(zip(), target()).ok);
    EXPECT_EQ(readAll(target()), "a file");
}

TEST_F(UnzipPackageTest, ReportsEveryEntryInOrder) {
    constexpr int Large = 9 << 20; // long enough to be reported again while it is written
    makeZip({{"a.txt", "alpha"},
             {"sub/", {}},
             {"sub/big.bin", QByteArray(Large, 'x')},
             {"sub/b.txt", "beta"}});
    // An entry may be reported several times. Runs of the same entry are collapsed, which must
    // give entries 1 to 4 out of 4 in order. The folder is named "sub" and files by their base
    // names, and the 9 MiB entry is reported at least twice.
    std::vector<UnzipProgress> calls;
    const Progress progress(
        [&](int, const QString& detail) { calls.push_back(ParseStep(detail)); });
    ASSERT_TRUE(UnzipPackage(zip(), target(), progress).ok);

    std::vector<int> entries;
    for (const UnzipProgress& p : calls) {
        EXPECT_EQ(p.entryCount, 4);
        if (entries.empty() || entries.back() != p.entry) entries.push_back(p.entry);
    }
    EXPECT_EQ(entries, (std::vector<int>{1, 2, 3, 4}));
    QStringList names;
    int bigCalls = 0;
    for (const UnzipProgress& p : calls) {
        if (names.isEmpty() || names.back() != p.fileName) names.append(p.fileName);
        bigCalls += p.entry == 3;
    }
    EXPECT_EQ(names, (QStringList{"a.txt", "sub", "big.bin", "b.txt"}));
    EXPECT_GE(bigCalls, 2);
}

TEST_F(UnzipPackageTest, StopsBetweenEntriesLeavingTheTargetAsItWas) {
    makeZip({{"a.txt", "alpha"}, {"b.txt", "beta"}, {"c.txt", "gamma"}});
    ASSERT_TRUE(QDir().mkpath(target()));
    CancelRequest cancel;
    int reports = 0;
    const Progress progress(
        [&](int, const QString&) {
            // Cancel is requested at the second report. The result is marked cancelled, the target
            // made beforehand stays empty, and the staging folder beside it is gone.
            if (++reports == 2) cancel.request();
        },
        cancel);
    const IoResult result = UnzipPackage(zip(), target(), progress);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(QDir(target()).isEmpty()) << "nothing is moved into place";
    EXPECT_EQ(QDir(QFileInfo(target()).path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(target()).fileName()})
        << "the staging folder is removed";
}

TEST(UnzipProgressText, CountsEntriesAndNamesTheFile) {
    // Three spaces separate the count from the file name.
    EXPECT_EQ(UnzipProgressText({3, 10, "20_Ellipse_11.pat"}), "3/10   20_Ellipse_11.pat");
    EXPECT_EQ(UnzipProgressText({1, 1, "cap_0001.jpg"}), "1/1   cap_0001.jpg");
}

} // namespace

TEST_F(UnzipPackageTest, TheMarkEntryArrivesAfterAllOthers) {
    ASSERT_TRUE(QDir().mkpath(inTarget("z.pat"))); // a folder in the way of the last file
    makeZip({{"a.pat", "a"}, {"mark.pat", "mark"}, {"z.pat", "z"}});
    const IoResult result = UnzipPackage(zip(), target(), {}, "mark.pat");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(readAll(inTarget("a.pat")), "a");
    EXPECT_FALSE(QFileInfo::exists(inTarget("mark.pat")))
        << "an unfinished delivery is not marked as done";
}

// The new target must get the same permissions as a sibling folder made by QDir::mkpath.
TEST_F(UnzipPackageTest, ANewFolderGetsThePermissionsOfEveryNewFolder) {
    ASSERT_TRUE(QDir().mkpath(root.filePath("parent/sibling")));
    makeZip({{"a.txt", "alpha"}});
    ASSERT_TRUE(UnzipPackage(zip(), target()).ok);
    EXPECT_EQ(QFileInfo(target()).permissions(),
              QFileInfo(root.filePath("parent/sibling")).permissions());
}

TEST_F(UnzipPackageTest, AnEntryIsStoppedAsSoonAsItHoldsMoreThanItStates) {
    constexpr int Large = 12 << 20; // reported again every 4 MB written
    makeZip({{"a.txt", "alpha"}, {"big.bin", QByteArray(Large, '\0')}});
    QByteArray bytes = readAll(zip());
    // Rewrites the size recorded for big.bin to 1000. The 12 MiB entry must fail with a message
    // naming the entry and its stated size. It must be reported only once, and no target may be
    // created.
    ASSERT_TRUE(PatchStatedSize(bytes, "big.bin", 1000));
    ASSERT_TRUE(writeAll(zip(), bytes));
    int bigReports = 0;
    const Progress progress(
        [&](int, const QString& detail) { bigReports += ParseStep(detail).entry == 2; });
    const IoResult result = UnzipPackage(zip(), target(), progress);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.endsWith("big.bin: the entry holds more than its stated 1000 bytes"))
        << result.message.toStdString();
    EXPECT_EQ(bigReports, 1) << "nothing written past the stated size";
    EXPECT_FALSE(QFileInfo::exists(target()));
}
