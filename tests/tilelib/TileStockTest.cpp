// The stock side file stock.dat and its CSV form.

#include "TileLibTestSupport.h"

#include "base/ShortText.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// Each test starts from a five-tile library named Caps, saved in its own temporary folder, with
// tile 3 renamed to a name holding a comma and quotes so that the CSV writer has to quote it.
class TileStockFile : public ::testing::Test {
protected:
    void SetUp() override {
        lib_ = std::make_unique<TTilelib>();
        tilelibtest::fillLibrary(*lib_, folder_.path(), "Caps", 5);
        lib_->items[3].name.assign("cap, \"red\".jpg");
        // Saving first makes imagelib.dat exist before any stock call, so tests can check that
        // stock work leaves it unchanged.
        ASSERT_TRUE(lib_->SaveTilelib());
    }

    QByteArray rawFile() const {
        // One mebibyte is far more than any stock file these tests write, so this returns the
        // whole file.
        return tilelibtest::readFileRange(StockFile(folder_.path()), 0, 1 << 20);
    }
    // The part of imagelib.dat that holds data, and its size.
    QByteArray libraryFile() const {
        const QString file = LibDataFile(folder_.path());
        // The size, appended as text, makes the comparison also catch a file that grew beyond the
        // compared bytes.
        return tilelibtest::readFileRange(file, 0,
                                          TileLibFile::ItemsOffset + 5 * sizeof(TTileItem)) +
               QByteArray::number(QFileInfo(file).size());
    }
    // Opening write-only truncates, so each damaged variant replaces the previous file completely.
    void writeRaw(const QByteArray& bytes) const {
        QFile file(StockFile(folder_.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder_;
    std::unique_ptr<TTilelib> lib_;
};

} // namespace

// The file holds a header and then one entry per library tile; its Count is the library's 5, not
// the highest tile given a stock.
TEST_F(TileStockFile, WrittenAndReadBackByteForByte) {
    TileStock stock;
    stock.setOwned(0, 4);
    stock.setOwned(2, 0);
    stock.setOwned(4, 123456);
    ASSERT_TRUE(stock.save(folder_.path(), lib_->Count));

    const QByteArray bytes = rawFile();
    // Exactly one header and five entries, with nothing after them.
    ASSERT_EQ(bytes.size(), qsizetype(sizeof(TStockFileHeader) + 5 * sizeof(TStockEntry)));
    TStockFileHeader header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    EXPECT_EQ(std::string(header.Magic, 4), "VSTK");
    EXPECT_EQ(header.Version, StockFileVersion);
    EXPECT_EQ(header.Count, 5);
    EXPECT_EQ(header.Reserved, 0);

    TileStock back;
    ASSERT_TRUE(back.load(folder_.path()));
    EXPECT_TRUE(back.known());
    // counts(6) asks for one tile more than the file holds, and that sixth value reads as 0, as
    // does owned(-1).
    EXPECT_EQ(back.counts(6), (std::vector<std::int32_t>{4, 0, 0, 0, 123456, 0}));
    EXPECT_EQ(back.owned(-1), 0);
}

// With no stock file, load succeeds but marks the stock unknown and drops the count set earlier;
// saving then writes only the stock file.
TEST_F(TileStockFile, ALibraryWithoutTheFileHasNoStockAndKeepsItsFileUntouched) {
    const QByteArray libraryBefore = libraryFile();
    TileStock stock;
    stock.setOwned(1, 9);
    ASSERT_TRUE(stock.load(folder_.path()));
    EXPECT_FALSE(stock.known());
    EXPECT_EQ(stock.owned(1), 0);
    EXPECT_FALSE(QFile::exists(StockFile(folder_.path())));

    stock.setOwned(1, 9);
    ASSERT_TRUE(stock.save(folder_.path(), lib_->Count));
    EXPECT_EQ(libraryFile(), libraryBefore) << "imagelib.dat stays as it was";
}

// The damaged variants are a negative value written into the first four bytes of entry 1, a Count
// beyond TileLibCapacity, a changed magic letter, and files cut to 20 and to 3 bytes. Each load
// must fail, name stock.dat, give the reset command for this folder, and keep the stock that was
// set before the call.
TEST_F(TileStockFile, DamagedFilesAreRefusedKeepingTheStock) {
    TileStock good;
    good.setOwned(0, 2);
    ASSERT_TRUE(good.save(folder_.path(), lib_->Count));
    const QByteArray sound = rawFile();

    QByteArray negative = sound;
    const std::int32_t minus = -3;
    std::memcpy(negative.data() + sizeof(TStockFileHeader) + sizeof(TStockEntry), &minus, 4);
    QByteArray tooMany = sound;
    const std::int32_t huge = TileLibCapacity + 1;
    std::memcpy(tooMany.data() + offsetof(TStockFileHeader, Count), &huge, 4);
    QByteArray foreign = sound;
    foreign[0] = 'X';
    const QByteArray damaged[] = {negative, tooMany, foreign, sound.left(20), sound.left(3)};
    for (const QByteArray& bytes : damaged) {
        writeRaw(bytes);
        TileStock stock;
        stock.setOwned(1, 7);
        const IoResult read = stock.load(folder_.path());
        EXPECT_FALSE(read);
        EXPECT_TRUE(read.message.contains(QStringLiteral("stock.dat")));
        EXPECT_TRUE(read.message.contains(QStringLiteral("verlanto library stock \"%1\" --reset")
                                              .arg(QDir::toNativeSeparators(folder_.path()))))
            << read.message.toStdString();
        EXPECT_EQ(stock.owned(1), 7) << "the stock stays as it was";
        // known() is still true because setOwned made the stock known before the failed load.
        EXPECT_TRUE(stock.known());
    }
}

TEST_F(TileStockFile, CsvRoundTripsWithQuotedNames) {
    TileStock stock;
    stock.setOwned(1, 12);
    stock.setOwned(3, 5);
    const QByteArray csv = StockToCsv(stock, *lib_);
    // The first line is a header, and each row is tile id, owned count and file name.
    EXPECT_TRUE(csv.startsWith("Tile ID,Owned,File Name\n0,0,tile0.jpg\n1,12,tile1.jpg\n"));
    // A name holding a comma or quotes is wrapped in quotes, and each inner quote is doubled.
    EXPECT_TRUE(csv.contains("3,5,\"cap, \"\"red\"\".jpg\"\n"));

    TileStock back;
    ASSERT_TRUE(ReadStockCsv(csv, *lib_, back));
    EXPECT_EQ(back.counts(5), stock.counts(5));
    EXPECT_TRUE(back.known());

    // Only the tiles a text mentions change; Windows line ends and no names are fine.
    ASSERT_TRUE(ReadStockCsv("4,8\r\n 1 , 2 \r\n", *lib_, back));
    // Tile 1 goes from 12 to 2 and tile 4 from 0 to 8, while tile 3 keeps the 5 from the earlier
    // read.
    EXPECT_EQ(back.counts(5), (std::vector<std::int32_t>{0, 2, 0, 5, 8}));
}

TEST_F(TileStockFile, CsvMistakesRefuseTheWholeTextNamingTheLine) {
    struct Case {
        const char* csv;
        const char* says;
    };
    const Case cases[] = {
        {"Tile ID,Owned\n0,3\n7,1\n", "Line 3"},
        {"0,3\n1,-1\n", "Line 2"},
        {"0,3\n1,many\n", "Line 2"},
        {"0,3,tile0.jpg\n1,2,tile9.jpg\n", "Line 2"},
        {"0,3\nabc,2\n", "Line 2"},
        {"3,1,\"cap, red.jpg\n", "Line 1"},
    };
    for (const Case& c : cases) {
        TileStock stock;
        stock.setOwned(0, 1);
        const IoResult read = ReadStockCsv(c.csv, *lib_, stock);
        EXPECT_FALSE(read) << c.csv;
        EXPECT_TRUE(read.message.startsWith(QLatin1String(c.says))) << read.message.toStdString();
        // The refused text leaves the stock exactly as it was, even for rows that came before the
        // bad one.
        EXPECT_EQ(stock.counts(5), (std::vector<std::int32_t>{1, 0, 0, 0, 0})) << c.csv;
    }
}

TEST_F(TileStockFile, CsvFilesExportedAndImportedAndMissingOnesNamed) {
    TileStock stock;
    stock.setOwned(2, 9);
    const QString csv = QDir(folder_.path()).filePath("stock.csv");
    ASSERT_TRUE(ExportStockCsv(stock, *lib_, csv));
    // The exported file holds exactly the bytes StockToCsv gives.
    EXPECT_EQ(tilelibtest::readFileRange(csv, 0, 1 << 16), StockToCsv(stock, *lib_));

    TileStock back;
    ASSERT_TRUE(ImportStockCsv(csv, *lib_, back));
    EXPECT_EQ(back.counts(5), stock.counts(5));

    const QString missing = QDir(folder_.path()).filePath("none.csv");
    // A missing file is reported with its native path, and the stock keeps its counts.
    const IoResult read = ImportStockCsv(missing, *lib_, back);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.message.contains(QDir::toNativeSeparators(missing)));
    EXPECT_EQ(back.counts(5), stock.counts(5));

    const QString inMissingFolder = QDir(folder_.path()).filePath("none/stock.csv");
    // Export into a folder that does not exist fails, and the message names the target.
    const IoResult written = ExportStockCsv(stock, *lib_, inMissingFolder);
    EXPECT_FALSE(written);
    EXPECT_TRUE(written.message.contains(QDir::toNativeSeparators(inMissingFolder)));
}

TEST_F(TileStockFile, CsvRoundTripsAwkwardNamesWithAnyLineEnds) {
    const QString names[] = {
        "=SUM(A1:A9).jpg",
        "+1.jpg",
        "-cap.jpg",
        "@cap.jpg",
        "\tcap.jpg",
        "\rcap.jpg",
        "'=quoted.jpg",
        "'plain.jpg",
        "' ",
        " lead.jpg",
        "trail.jpg ",
        "tab\t",
        "\t",
        " ",
        "a,b.jpg",
        "say \"hi\".jpg",
        "\"",
        "mid\rreturn",
        "caf\u00e9.jpg",
        "",
    };
    const int count = int(std::size(names));
    tilelibtest::fillLibrary(*lib_, folder_.path(), "Awkward", count);
    for (int t = 0; t < count; ++t) AssignText(lib_->items[t].name, names[t]);
    TileStock stock;
    for (int t = 0; t < count; ++t) stock.setOwned(t, 100 + t);
    const QByteArray csv = StockToCsv(stock, *lib_);
    // Names starting with =, +, -, @, a tab or a carriage return get an apostrophe inside their
    // quotes, and a name that already starts with an apostrophe and then = gets a second one.
    for (const char* formula :
         {"\"'=SUM", "\"'+1", "\"'-cap", "\"'@cap", "\"'\tcap", "\"'\rcap", "\"''=quoted"})
        EXPECT_TRUE(csv.contains(QByteArray(",") + formula)) << formula;

    // A row whose name differs from its tile's is refused, so these reads succeeding shows every
    // prefixed, quoted or space-edged name is read back as the exact tile name. The names holding
    // a carriage return must be told apart from bare carriage-return line ends.
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        QByteArray text = csv;
        text.replace("\n", lineEnd);
        TileStock back;
        const IoResult read = ReadStockCsv(text, *lib_, back);
        ASSERT_TRUE(read) << read.message.toStdString();
        EXPECT_EQ(back.counts(count), stock.counts(count)) << "line ends " << lineEnd;
    }
    // A name with a line feed is read back from a file too.
    AssignText(lib_->items[2].name, "two\nlines.jpg");
    const QString file = QDir(folder_.path()).filePath("awkward.csv");
    ASSERT_TRUE(ExportStockCsv(stock, *lib_, file));
    TileStock back;
    const IoResult read = ImportStockCsv(file, *lib_, back);
    ASSERT_TRUE(read) << read.message.toStdString();
    EXPECT_EQ(back.counts(count), stock.counts(count));
}

TEST_F(TileStockFile, OnlyTheExportersHeaderMayStandOnTheFirstLine) {
    struct Case {
        const char* csv;
        bool accepted;
    };
    const Case cases[] = {
        {"Tile ID,Owned,File Name\n2,6\n", true},
        {"Tile ID,Owned\r\n2,6\r\n", true},
        {"\n Tile ID , Owned , File Name \n2,6\n", true},
        {"Tile,Owned\n2,6\n", false},
        {"ID,Count,Name\n2,6\n", false},
        {"Tile ID;Owned;File Name\n2,6\n", false},
        {"0x2,6\n", false},
        {"+2,6\n", false},
        {"two,6\n", false},
    };
    for (const Case& c : cases) {
        TileStock stock;
        const IoResult read = ReadStockCsv(c.csv, *lib_, stock);
        EXPECT_EQ(bool(read), c.accepted) << c.csv;
        // A refused text leaves tile 2 at 0.
        EXPECT_EQ(stock.owned(2), c.accepted ? 6 : 0) << c.csv;
        if (!c.accepted) {
            EXPECT_TRUE(read.message.startsWith(QLatin1String("Line 1")))
                << read.message.toStdString();
        }
    }
}

// The id is quoted as written; 99999999999 does not fit a 32-bit int yet is named as is, not
// wrapped to some other number.
TEST_F(TileStockFile, TileNumbersOutsideTheLibraryAreNamedAsSuch) {
    for (const char* csv : {"5,1\n", "99999999999,1\n"}) {
        TileStock stock;
        const IoResult read = ReadStockCsv(csv, *lib_, stock);
        EXPECT_FALSE(read);
        EXPECT_TRUE(
            read.message.contains(QStringLiteral("no tile %1: its tiles are 0 to 4")
                                      .arg(QString::fromLatin1(csv).trimmed().section(u',', 0, 0))))
            << read.message.toStdString();
    }
}

// A file one byte over MaxStockCsvBytes is refused with the limit in whole MB. A FIFO, /dev/zero
// and a directory are refused as not files; reading /dev/zero to its end would never finish. In
// every case the stock keeps its earlier counts.
TEST_F(TileStockFile, ImportReadsNoMoreThanTheLimitAndOnlyFiles) {
    const QString huge = QDir(folder_.path()).filePath("huge.csv");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("0,1\n"));
        ASSERT_TRUE(file.resize(MaxStockCsvBytes + 1)); // the rest reads as zero bytes
    }
    const QString fifo = QDir(folder_.path()).filePath("pipe.csv");
    // mkfifo makes a named pipe at that path with owner read and write only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString file;
        QString says;
    };
    const Case cases[] = {
        {huge, QStringLiteral("larger than %1 MB").arg(MaxStockCsvBytes / (1024 * 1024))},
        {fifo, QStringLiteral("it is not a file")},
        {QStringLiteral("/dev/zero"), QStringLiteral("it is not a file")},
        {folder_.path(), QStringLiteral("it is not a file")},
    };
    for (const Case& c : cases) {
        TileStock stock;
        stock.setOwned(1, 3);
        const IoResult read = ImportStockCsv(c.file, *lib_, stock);
        EXPECT_FALSE(read) << c.file.toStdString();
        EXPECT_TRUE(read.message.contains(QDir::toNativeSeparators(c.file)));
        EXPECT_TRUE(read.message.contains(c.says)) << read.message.toStdString();
        EXPECT_EQ(stock.counts(5), (std::vector<std::int32_t>{0, 3, 0, 0, 0})) << "unchanged";
    }
}
