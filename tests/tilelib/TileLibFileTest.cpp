/*
 * Tests TTilelib::SaveTilelib and LoadTilelib against the fixed layout of the data file given by
 * TileLibFile. The header runs up to ItemsOffset, slots of sizeof(TTileItem) bytes start there,
 * and TileLibCapacity enable bytes start at ItemEnableOffset, all within Size bytes. Helpers from
 * TileLibTestSupport fill a library with seeded tiles and take byte images of its header, slots
 * and enable flags. Saves are compared byte for byte with these images, and loads are compared
 * with what was saved. Files of the wrong length, with a count out of range or with tile names
 * that are not plain file names are each refused with a message, leaving the library in memory
 * unchanged.
 */
#include "TileLibTestSupport.h"

#include "base/LimitedFileSize.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>

using namespace tilelibtest;

namespace {

// One slot on disk is exactly the in-memory size of TTileItem, so offsets into the slot area are
// multiples of it.
constexpr qint64 SlotSize = sizeof(TTileItem);

class TileLibFileIO : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The folder is created, with its parents, on each call, so calling again with the same name
    // returns the same existing folder.
    QString folder(const QString& name) const {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // Saves a library of count tiles into folder and returns its data file.
    QString savedLibrary(const QString& folder, int count, int firstSeed = 0) {
        TTilelib writer;
        fillLibrary(writer, folder, "Saved", count, firstSeed);
        const IoResult saved = writer.SaveTilelib();
        // EXPECT rather than ASSERT is used because gtest's ASSERT macros work only in functions
        // that return void.
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
        return LibDataFile(folder);
    }

    // QTemporaryDir removes the folder and everything written into it when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

// Every byte of the saved file equals the object's image: header, used slotImage, zeros for every
// unused slot and the enable flags.
void expectFileIsImageOf(const QString& path, const TTilelib& lib) {
    ASSERT_EQ(QFileInfo(path).size(), TileLibFile::Size);
    EXPECT_TRUE(equalBytes(readFileRange(path, 0, TileLibFile::ItemsOffset), headerBytes(lib)));
    // Only the first Count slots carry data; with a Count of 7 the first 7 * SlotSize bytes are
    // compared.
    const qint64 usedBytes = lib.Count * SlotSize;
    EXPECT_TRUE(equalBytes(readFileRange(path, TileLibFile::ItemsOffset, usedBytes),
                           slotBytes(lib, lib.Count)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.seek(TileLibFile::ItemsOffset + usedBytes));
    // The rest of the slot area is read in chunks of at most 1 << 22 = 4 MiB, so it never has to
    // be held in memory at once. An empty read before the expected end means the file is short.
    for (qint64 left = TileLibFile::ItemsSize - usedBytes; left > 0;) {
        const QByteArray chunk = file.read(std::min<qint64>(left, 1 << 22));
        ASSERT_FALSE(chunk.isEmpty());
        ASSERT_TRUE(std::all_of(chunk.begin(), chunk.end(), [](char c) { return c == 0; }))
            << "unused slotImage hold data near offset " << file.pos();
        left -= chunk.size();
    }
    // The enable flags are compared for all TileLibCapacity slots, whatever Count is.
    EXPECT_TRUE(equalBytes(readFileRange(path, TileLibFile::ItemEnableOffset, TileLibCapacity),
                           enableBytes(lib)));
}

TEST_F(TileLibFileIO, SavedFileIsTheWholeImageWhateverTheCount) {
    // A count of 0 is included to show that an empty library still writes a file of full size.
    for (const int count : {0, 1, 7}) {
        SCOPED_TRACE(count);
        TTilelib lib;
        fillLibrary(lib, folder(QString::number(count)), "Caps", count);
        ASSERT_TRUE(lib.SaveTilelib().ok);
        expectFileIsImageOf(LibDataFile(folder(QString::number(count))), lib);
        EXPECT_EQ(ReadLibCount(LibDataFile(folder(QString::number(count)))), count);
    }
}

TEST_F(TileLibFileIO, SavingFewerTilesLeavesNoTraceOfTheDroppedOnes) {
    TTilelib lib;
    fillLibrary(lib, folder("lib"), "Caps", 6);
    ASSERT_TRUE(lib.SaveTilelib().ok);
    // Lowering Count after a save must zero slots 2 to 5 on disk at the next save, even though
    // memory still holds their tiles.
    lib.Count = 2; // slotImage 2 to 5 still hold tiles in memory
    ASSERT_TRUE(lib.SaveTilelib().ok);
    expectFileIsImageOf(LibDataFile(folder("lib")), lib);
}

TEST_F(TileLibFileIO, SaveLoadRoundTripKeepsEveryByte) {
    TTilelib lib;
    fillLibrary(lib, folder("lib"), "Round trip", 5, 40);
    ASSERT_TRUE(lib.SaveTilelib().ok);
    const std::vector<char> header = headerBytes(lib);
    const std::vector<char> slotImage = slotBytes(lib, lib.Count);
    const std::vector<char> enable = enableBytes(lib);

    // emptytilelib clears the count and slot 0's name, so a successful load has to bring the data
    // back from the file.
    lib.emptytilelib();
    ASSERT_EQ(lib.Count, 0);
    ASSERT_EQ(lib.items[0].name.Length, 0);
    const IoResult loaded = lib.LoadTilelib(LibDataFile(folder("lib")));
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    EXPECT_EQ(headerBytes(lib), header);
    EXPECT_EQ(slotBytes(lib, 5), slotImage);
    EXPECT_EQ(enableBytes(lib), enable);

    // A freshly constructed object loads the same bytes, so the result does not depend on earlier
    // state.
    TTilelib other;
    ASSERT_TRUE(other.LoadTilelib(LibDataFile(folder("lib"))).ok);
    EXPECT_EQ(headerBytes(other), header);
    EXPECT_EQ(slotBytes(other, 5), slotImage);
    EXPECT_EQ(enableBytes(other), enable);
}

TEST_F(TileLibFileIO, FileWithFewTilesIsSparse) {
    // Probe whether this file system keeps holes at all.
    const QString probe = dir.filePath("probe");
    {
        QFile file(probe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A 64 MiB file is made by resizing alone, with no data written. If stat reports that many
        // bytes in blocks (st_blocks counts 512-byte units), the file system keeps no holes and
        // the test is skipped.
        ASSERT_TRUE(file.resize(64 << 20));
    }
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(probe).constData(), &info), 0);
    if (info.st_blocks * 512 >= (64 << 20)) GTEST_SKIP() << "the file system stores no holes";

    const QString path = savedLibrary(folder("lib"), 3);
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_size, TileLibFile::Size);
    // A three-tile file must take less than 4 MiB on disk, though its st_size is the full Size.
    EXPECT_LT(info.st_blocks * 512, 4 << 20) << "the unused slotImage occupy disk space";
}

TEST_F(TileLibFileIO, LoadReplacesRootpathWithTheFilesFolder) {
    const QString original = folder("original");
    const QString moved = folder("elsewhere") + "/moved";
    savedLibrary(original, 2);
    // The library folder is moved after saving, so any folder recorded in the file no longer
    // exists.
    ASSERT_TRUE(QDir().rename(original, moved));

    TTilelib lib;
    ASSERT_TRUE(lib.LoadTilelib(LibDataFile(moved)).ok);
    // Tile paths are built from the folder the file was loaded from, under ready/ and source/. The
    // expected values show that fillLibrary names tile n "tilen.jpg".
    EXPECT_EQ(lib.rootFolder(), moved + "/");
    EXPECT_EQ(lib.GetFullName(1), moved + "/ready/tile1.jpg");
    EXPECT_EQ(lib.GetsourceName(0), moved + "/source/tile0.jpg");
}

TEST_F(TileLibFileIO, UnusedSlotsReadAsZerosAfterALargerLibrary) {
    TTilelib lib;
    fillLibrary(lib, folder("big"), "Big", 9, 100);
    // A 4-tile file is loaded over a 9-tile library. SlotSize * 6 covers slots 4 to 9, which must
    // all read as zeros.
    ASSERT_TRUE(lib.LoadTilelib(savedLibrary(folder("small"), 4)).ok);
    const std::vector<char> zeros(SlotSize * 6, 0);
    const auto* stale = reinterpret_cast<const char*>(lib.items + 4);
    EXPECT_TRUE(std::equal(zeros.begin(), zeros.end(), stale));
}

TEST_F(TileLibFileIO, SlotsOfALargerLibraryAreClearedAfterARefusedFile) {
    TTilelib lib;
    fillLibrary(lib, folder("big"), "Big", 9, 100);
    const QString shortFile = savedLibrary(folder("short"), 2);
    // The file is cut so that it holds only 3 slots, and must be refused.
    ASSERT_TRUE(QFile::resize(shortFile, TileLibFile::ItemsOffset + 3 * SlotSize));
    ASSERT_FALSE(lib.LoadTilelib(shortFile).ok);
    // Slot 5 still holds the tile seeded 100 + 5, so the refused load left the old slots alone.
    ASSERT_EQ(lib.items[5].UseCount, filledTile(105).UseCount) << "a refused file changes nothing";

    ASSERT_TRUE(lib.LoadTilelib(savedLibrary(folder("whole"), 2)).ok);
    // After a good 2-tile load, the 8 slots from 2 to 9 must be zero.
    const std::vector<char> zeros(SlotSize * 8, 0);
    const auto* stale = reinterpret_cast<const char*>(lib.items + 2);
    EXPECT_TRUE(std::equal(zeros.begin(), zeros.end(), stale));
}

// The file always has the same length: a shorter one (a copy cut short, a 0-byte file) or a longer
// one is damaged; loading it would make a library of a few tiles or none, and saving that would
// orphan every tile.
TEST_F(TileLibFileIO, AFileOfAnotherLengthIsRefusedAsDamagedAndChangesNothing) {
    // The lengths run from zero to one byte over Size, including a cut in the middle of slot 2 and
    // one inside the enable area.
    const qint64 lengths[] = {0,
                              500,
                              797,
                              TileLibFile::ItemsOffset + 2 * SlotSize + SlotSize / 2,
                              TileLibFile::ItemEnableOffset + 100,
                              TileLibFile::Size - 1,
                              TileLibFile::Size + 1};
    for (const qint64 length : lengths) {
        SCOPED_TRACE(length);
        const QString path = savedLibrary(folder("cut" + QString::number(length)), 5, 50);
        ASSERT_TRUE(QFile::resize(path, length));
        TTilelib lib;
        // "/old" is never created; the library exists only in memory, to show that a refused load
        // changes nothing.
        fillLibrary(lib, "/old", "Old", 8, 7);
        const std::vector<char> header = headerBytes(lib);
        // Nine slots are compared against 8 filled ones, so a stray write one slot past Count is
        // caught as well.
        const std::vector<char> slotImage = slotBytes(lib, 9);
        const std::vector<char> enable = enableBytes(lib);

        const IoResult loaded = lib.LoadTilelib(path);
        EXPECT_FALSE(loaded.ok);
        EXPECT_TRUE(loaded.message.contains("is damaged")) << loaded.message.toStdString();
        // The message gives the path with native separators and the length the file actually has.
        EXPECT_TRUE(loaded.message.contains(QDir::toNativeSeparators(path)));
        EXPECT_TRUE(loaded.message.contains(QString::number(length)));
        EXPECT_EQ(headerBytes(lib), header);
        EXPECT_EQ(slotBytes(lib, 9), slotImage);
        EXPECT_EQ(enableBytes(lib), enable);
    }
}

// Names holding a separator of either kind, a drive letter and colon, or nothing but "." or ".."
// are refused. Dots inside a name, a later colon and UTF-8 bytes are accepted.
TEST_F(TileLibFileIO, TileNamesThatAreNoPlainFileNameAreRefusedWithTheTilesNumber) {
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {
        {"../../../../etc/passwd", false},
        {"sub/cap.jpg", false},
        {"..\\cap.jpg", false},
        {"C:cap.jpg", false},
        {"..", false},
        {".", false},
        {"a..b.jpg", true},
        {"cap:1.jpg", true},
        {"caf\xc3\xa9.jpg", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTilelib writer;
        fillLibrary(writer, folder("names"), "Names", 3);
        // Only slot 1 gets the case's name, so the refusal must name "tile 1".
        writer.items[1].name.assign(c.name);
        ASSERT_TRUE(writer.SaveTilelib().ok);

        TTilelib lib;
        fillLibrary(lib, "/old", "Old", 2, 9);
        const std::vector<char> header = headerBytes(lib);
        const IoResult loaded = lib.LoadTilelib(LibDataFile(folder("names")));
        EXPECT_EQ(loaded.ok, c.accepted);
        if (c.accepted) continue;
        EXPECT_TRUE(loaded.message.contains("tile 1")) << loaded.message.toStdString();
        EXPECT_EQ(headerBytes(lib), header) << "a refused file changes nothing";
    }
}

// Name bytes that are not valid UTF-8 are read as Windows-1252, so 0xE9 reads as é and 0x80 as the
// euro sign, while valid UTF-8 is read as UTF-8. Saving again must write the same bytes back.
TEST_F(TileLibFileIO, NamesInTheOriginalPlatformsCodePageAreReadAndKeptAsTheyCame) {
    TTilelib writer;
    fillLibrary(writer, folder("ansi"), "Caf\xe9 caps", 2);
    writer.items[0].name.assign("caf\xe9 \x80 \x93x\x94.jpg"); // Windows-1252
    writer.items[1].name.assign("caf\xc3\xa9.jpg");            // UTF-8
    ASSERT_TRUE(writer.SaveTilelib().ok);
    // The range starts at 0 and spans twice ItemsOffset, so it covers the header and the start of
    // the slot area after it.
    const QByteArray before =
        readFileRange(LibDataFile(folder("ansi")), 0, 2 * TileLibFile::ItemsOffset);

    TTilelib lib;
    ASSERT_TRUE(lib.LoadTilelib(LibDataFile(folder("ansi"))).ok);
    EXPECT_EQ(lib.itemName(0), QString::fromUtf8("caf\u00e9 \u20ac \u201cx\u201d.jpg"));
    EXPECT_EQ(lib.itemName(1), QString::fromUtf8("caf\u00e9.jpg"));
    EXPECT_EQ(ToQString(lib.cfg.name), QString::fromUtf8("Caf\u00e9 caps"));
    EXPECT_TRUE(lib.ImgFileExists(QString::fromUtf8("caf\u00e9 \u20ac \u201cx\u201d.jpg")));
    EXPECT_TRUE(
        lib.GetFullName(0).endsWith(QString::fromUtf8("ready/caf\u00e9 \u20ac \u201cx\u201d.jpg")));

    ASSERT_TRUE(lib.SaveTilelib().ok);
    const QByteArray after =
        readFileRange(LibDataFile(folder("ansi")), 0, 2 * TileLibFile::ItemsOffset);
    EXPECT_EQ(after.mid(256), before.mid(256)) << "everything but the folder keeps its bytes";
}

struct DamagedCount {
    std::int32_t count;
    bool accepted;
};

TEST_F(TileLibFileIO, CountOutsideTheCapacityIsRefusedAndTheLibraryKept) {
    // -1, 10002, INT_MIN and INT_MAX are refused, while 0 and 10001 are accepted, so 0 and 10001
    // are the bounds allowed.
    const DamagedCount cases[] = {{-1, false},      {10002, false}, {INT_MIN, false},
                                  {INT_MAX, false}, {0, true},      {10001, true}};
    for (const DamagedCount& c : cases) {
        SCOPED_TRACE(c.count);
        const QString path = savedLibrary(folder("count" + QString::number(c.count)), 2);
        // The count is written over the saved 2 in host byte order, straight into the file's count
        // field.
        ASSERT_TRUE(writeFileRange(path, TileLibFile::CountOffset, &c.count, sizeof c.count));

        TTilelib lib;
        fillLibrary(lib, "/kept", "Kept", 4, 9);
        const std::vector<char> header = headerBytes(lib);
        // Five slots are compared against 4 filled ones, so a write one slot past Count is caught.
        const std::vector<char> slotImage = slotBytes(lib, 5);
        const std::vector<char> enable = enableBytes(lib);

        const IoResult loaded = lib.LoadTilelib(path);
        EXPECT_EQ(loaded.ok, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(lib.Count, c.count);
            continue;
        }
        EXPECT_TRUE(loaded.message.contains("is damaged")) << loaded.message.toStdString();
        EXPECT_TRUE(loaded.message.contains(QString::number(c.count)));
        EXPECT_EQ(headerBytes(lib), header);
        EXPECT_EQ(slotBytes(lib, 5), slotImage);
        EXPECT_EQ(enableBytes(lib), enable);
    }
}

TEST_F(TileLibFileIO, MissingFileIsReportedAndTheLibraryKept) {
    TTilelib lib;
    fillLibrary(lib, "/kept", "Kept", 3);
    const std::vector<char> header = headerBytes(lib);
    const std::vector<char> slotImage = slotBytes(lib, 3);

    // The folder "none" is never created.
    const IoResult loaded = lib.LoadTilelib(dir.filePath("none/imagelib.dat"));
    EXPECT_FALSE(loaded.ok);
    EXPECT_TRUE(loaded.message.contains("imagelib.dat"));
    EXPECT_EQ(headerBytes(lib), header);
    EXPECT_EQ(slotBytes(lib, 3), slotImage);
}

TEST_F(TileLibFileIO, SaveIntoAMissingFolderFails) {
    TTilelib lib;
    // The library's folder does not exist; the save must fail without creating the file.
    fillLibrary(lib, dir.filePath("none"), "Caps", 1);
    const IoResult saved = lib.SaveTilelib();
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains("imagelib.dat"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none/imagelib.dat")));
}

TEST_F(TileLibFileIO, AFullDiskKeepsTheOldFileAndSaysWhy) {
    const QString path = savedLibrary(folder("full"), 2);
    TTilelib lib;
    ASSERT_TRUE(lib.LoadTilelib(path).ok);
    lib.Count = 3;
    lib.items[2] = filledTile(2);
    // fullDisk lives only inside the lambda, so whatever limit it sets ends before the checks run.
    // The save must fail with the system's reason, "File too large".
    const IoResult saved = [&] {
        const LimitedFileSize fullDisk(1 << 20);
        return lib.SaveTilelib();
    }();
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.contains("imagelib.dat")) << saved.message.toStdString();
    EXPECT_TRUE(saved.message.contains("File too large")) << saved.message.toStdString();
    // The old file keeps its count of 2 and its full size.
    EXPECT_EQ(ReadLibCount(path), 2) << "the old file stays";
    EXPECT_EQ(QFileInfo(path).size(), TileLibFile::Size);
    // The listing includes hidden files, so no leftover file of any kind may remain beside the
    // data file.
    EXPECT_EQ(QDir(folder("full")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"imagelib.dat"});
}

TEST_F(TileLibFileIO, OddFlagAndReservedBytesAreReadAsTheirSoundValues) {
    const QString path = savedLibrary(folder("odd"), 2);
    // An enable byte of 7 must read back as 1.
    const std::uint8_t flag = 7;
    const std::uint8_t reserved[4] = {0xab, 0xcd, 0xef, 0x12};
    ASSERT_TRUE(writeFileRange(path, TileLibFile::ItemEnableOffset, &flag, 1));
    // The four bytes are written 256 bytes into slot 1.
    ASSERT_TRUE(writeFileRange(path, TileLibFile::ItemsOffset + SlotSize + 256, reserved, 4));

    TTilelib lib;
    ASSERT_TRUE(lib.LoadTilelib(path).ok);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(lib.ItemEnable)[0], 1);
    // Reserved and Padding read back as zero, while UseCount keeps its saved value.
    EXPECT_EQ(lib.items[1].Reserved[0], 0);
    EXPECT_EQ(lib.items[1].Padding[1], 0);
    EXPECT_EQ(lib.items[1].UseCount, filledTile(1).UseCount);
}

} // namespace
