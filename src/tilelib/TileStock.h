#pragma once
// How many caps of each tile the user owns, kept in the side file stock.dat beside imagelib.dat
// (whose layout it leaves alone). A library without the file has no known stock.

#include "base/FileRecord.h"
#include "base/IoResult.h"
#include "tilelib/TileLibTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class TTilelib;

// stock.dat: this header, then Count records of one TStockEntry, for tiles 0 to Count - 1.
struct TStockFileHeader {
    char Magic[4];         // "VSTK"
    std::int32_t Version;  // StockFileVersion
    std::int32_t Count;    // 0 to TileLibCapacity
    std::int32_t Reserved; // zero
};
VERLANTO_RECORD(TStockFileHeader, 16);
VERLANTO_FIELD(TStockFileHeader, Magic, 0);
VERLANTO_FIELD(TStockFileHeader, Version, 4);
VERLANTO_FIELD(TStockFileHeader, Count, 8);
VERLANTO_FIELD(TStockFileHeader, Reserved, 12);

struct TStockEntry {
    std::int32_t Owned; // caps of the tile the user owns, 0 or more
};
VERLANTO_RECORD(TStockEntry, 4);
VERLANTO_FIELD(TStockEntry, Owned, 0);

constexpr std::int32_t StockFileVersion = 1;
// The most caps of one kind a stock records.
constexpr std::int32_t MaxOwned = 1000000;

QString StockFile(const QString& folder); // folder/stock.dat

// Why a stock cannot name tile id (as written) of a library of tiles tiles, for a message.
QString NoSuchTileText(const QString& id, int tiles);

class TileStock {
public:
    // Whether a stock is recorded (read from a file or set).
    bool known() const { return known_; }
    // Caps of tile id the user owns; 0 for a tile the stock does not mention.
    std::int32_t owned(int id) const;
    // Sets the count of tile id (0 to TileLibCapacity - 1, count 0 to MaxOwned); the stock is then
    // known.
    void setOwned(int id, std::int32_t count);
    // The counts of tiles 0 to tiles - 1, for the search's limits.
    std::vector<std::int32_t> counts(int tiles) const;
    // No stock known.
    void clear();

    // Reads folder/stock.dat. A missing file gives no known stock and no error; a file that is not
    // a stock file or holds impossible counts is refused, keeping the stock as it was; the
    // message tells how to start a new stock.
    IoResult load(const QString& folder);
    // Writes folder/stock.dat for tiles 0 to tiles - 1, replacing the old file once complete.
    IoResult save(const QString& folder, int tiles) const;

private:
    bool known_ = false;
    std::vector<std::int32_t> owned_;
};

// The stock as CSV: a header "Tile ID,Owned,File Name" and one line per tile of the library. A
// name that a spreadsheet would take for a formula (one starting with =, +, -, @, a tab or a CR)
// gets a leading apostrophe, and a name with commas, quotes, line ends or leading or trailing
// blanks is quoted.
QByteArray StockToCsv(const TileStock& stock, const TTilelib& lib);

// The most bytes a stock CSV may have. A full library's stock with the longest names takes about
// 5.3 MB; most take a few hundred kB.
constexpr qint64 MaxStockCsvBytes = qint64{16} * 1024 * 1024;

// Reads lines "ID,Owned[,File Name]" into stock, the way StockToCsv writes them (line ends may
// also be CR LF or CR alone). Only a first line that is StockToCsv's header, or its first two
// fields, is skipped. A line naming a tile outside the library, a count that is not a whole
// number from 0 to MaxOwned, or a file name other than the tile's refuses the whole text, naming
// the line, and leaves stock as it was; so does a text longer than MaxStockCsvBytes. Tiles the
// text does not mention keep their counts.
IoResult ReadStockCsv(const QByteArray& csv, const TTilelib& lib, TileStock& stock);

// Reads the CSV file fileName into stock as ReadStockCsv does, a piece at a time, stopping at
// MaxStockCsvBytes; a file that cannot be read, or is no file (a pipe or a device), is named.
IoResult ImportStockCsv(const QString& fileName, const TTilelib& lib, TileStock& stock);

// Writes StockToCsv into fileName, replacing the old file once complete.
IoResult ExportStockCsv(const TileStock& stock, const TTilelib& lib, const QString& fileName);
