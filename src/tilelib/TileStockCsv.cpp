// The stock as comma-separated values, for spreadsheets and scripts.

#include "tilelib/TileLib.h"
#include "tilelib/TileStock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QStringList HeaderFields = {QStringLiteral("Tile ID"), QStringLiteral("Owned"),
                                  QStringLiteral("File Name")};

// Bytes read from a CSV file at a time.
constexpr qint64 ReadChunk = 64 * 1024;

// Spreadsheet programs run a cell that starts with one of these as a formula. Such a name is
// written with a leading apostrophe, which spreadsheets show as text; so is a name that starts
// with apostrophes before one of them, so that reading takes exactly one apostrophe off.
bool startsFormula(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'') ++i;
    return i < text.size() && QStringView(u"=+-@\t\r").contains(text[i]);
}

QString csvField(const QString& name) {
    const bool formula = startsFormula(name);
    const QString field = formula ? u'\'' + name : name;
    if (!formula && !field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r') &&
        (field.isEmpty() || (!field.front().isSpace() && !field.back().isSpace())))
        return field;
    QString escaped = field;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString nameFromField(const QString& field) {
    return field.startsWith(u'\'') && startsFormula(field) ? field.mid(1) : field;
}

struct CsvRecord {
    QStringList fields;
    qsizetype line = 1; // where the record starts, from 1
};

// Splits text, given in pieces, into records. Line ends are LF, CR LF or CR alone. A quoted field
// keeps what stands between its quotes exactly (commas, line ends and doubled quotes); an unquoted
// one loses its leading and trailing blanks.
class CsvSplitter {
public:
    void feed(QStringView text, std::vector<CsvRecord>& records) {
        for (const QChar c : text) take(c, records);
    }
    // Ends the text: a last record without a line end is finished. False when a quote is open.
    bool finish(std::vector<CsvRecord>& records) {
        if (quoteInQuotes_) inQuotes_ = quoteInQuotes_ = false;
        if (inQuotes_) return false;
        if (!fields_.isEmpty() || quoted_ || !field_.isEmpty()) endRecord(records);
        return true;
    }
    qsizetype recordLine() const { return recordLine_; }

private:
    void take(QChar c, std::vector<CsvRecord>& records) {
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == u'\n') return;
        }
        if (quoteInQuotes_) {
            quoteInQuotes_ = false;
            if (c == u'"') {
                field_ += c;
                return;
            }
            inQuotes_ = false;
        }
        if (inQuotes_) {
            if (c == u'"')
                quoteInQuotes_ = true;
            else
                field_ += c;
            if (c == u'\r' || (c == u'\n' && !afterReturn_)) ++line_;
            afterReturn_ = c == u'\r';
            return;
        }
        if (c == u'"' && !quoted_ && field_.trimmed().isEmpty()) {
            field_.clear();
            quoted_ = inQuotes_ = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            endRecord(records);
            ++line_;
            recordLine_ = line_;
            skipLineFeed_ = c == u'\r';
        } else if (!quoted_ || !c.isSpace()) {
            field_ += c;
        }
    }
    void endField() {
        fields_.append(quoted_ ? field_ : field_.trimmed());
        field_.clear();
        quoted_ = false;
    }
    void endRecord(std::vector<CsvRecord>& records) {
        endField();
        records.push_back({std::move(fields_), recordLine_});
        fields_.clear();
    }

    QStringList fields_;
    QString field_;
    bool quoted_ = false;        // the field being read started with a quote
    bool inQuotes_ = false;      // between a field's quotes
    bool quoteInQuotes_ = false; // a quote inside quotes: doubled, or the closing one
    bool skipLineFeed_ = false;  // after a CR, which ends the line also before an LF
    bool afterReturn_ = false; // after a CR inside quotes, where an LF continues the same line end
    qsizetype line_ = 1;
    qsizetype recordLine_ = 1;
};

bool isDecimal(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Reads the records of a stock CSV into a copy of the stock, which replaces it once all are read.
class StockReader {
public:
    StockReader(const TTilelib& lib, const TileStock& stock) : lib_(lib), result_(stock) {}

    IoResult take(const CsvRecord& record) {
        const QStringList& f = record.fields;
        const bool first = std::exchange(first_, false);
        if (f.size() == 1 && f[0].isEmpty()) {
            first_ = first; // a blank line
            return {};
        }
        if (first && f.size() <= HeaderFields.size() && f.size() >= 2 &&
            f == HeaderFields.first(f.size()))
            return {};
        const auto refuse = [&record](const QString& why) {
            return IoResult::failure(
                QStringLiteral("Line %1 of the stock: %2").arg(record.line).arg(why));
        };
        if (!isDecimal(f[0]))
            return refuse(first ? QStringLiteral("'%1' is no tile number, and only the header "
                                                 "\"%2\" may come before the tiles.")
                                      .arg(f[0], HeaderFields.join(u','))
                                : QStringLiteral("'%1' is no tile number.").arg(f[0]));
        bool idOk = false;
        const int id = f[0].toInt(&idOk);
        if (!idOk || id >= lib_.usedSlots()) return refuse(NoSuchTileText(f[0], lib_.usedSlots()));
        bool countOk = false;
        const int owned = f.value(1).toInt(&countOk);
        if (!isDecimal(f.value(1)) || !countOk || owned > MaxOwned)
            return refuse(QStringLiteral("the count must be a whole number from 0 to %1, not '%2'.")
                              .arg(MaxOwned)
                              .arg(f.value(1)));
        const QString name = nameFromField(f.value(2));
        if (!name.isEmpty() && name != lib_.itemName(id))
            return refuse(QStringLiteral("tile %1 is \"%2\", not \"%3\".")
                              .arg(id)
                              .arg(lib_.itemName(id), name));
        result_.setOwned(id, owned);
        return {};
    }
    TileStock&& result() { return std::move(result_); }

private:
    const TTilelib& lib_;
    TileStock result_;
    bool first_ = true;
};

// Reads a stock CSV from device, a piece at a time, and stops at MaxStockCsvBytes.
IoResult readStock(QIODevice& device, const QString& source, const TTilelib& lib,
                   TileStock& stock) {
    StockReader reader(lib, stock);
    CsvSplitter splitter;
    QStringDecoder decoder(QStringDecoder::Utf8);
    std::vector<CsvRecord> records;
    QByteArray chunk(ReadChunk, Qt::Uninitialized);
    qint64 total = 0;
    bool ended = false;
    while (!ended) {
        const qint64 got = device.read(chunk.data(), ReadChunk);
        if (got < 0)
            return IoResult::failure(
                QStringLiteral("Cannot read %1: %2").arg(source, device.errorString()));
        total += got;
        if (total > MaxStockCsvBytes)
            return IoResult::failure(
                QStringLiteral("Cannot read %1: it is larger than %2 MB, the most a stock CSV may "
                               "be (a full library's stock is far smaller). Choose the CSV file "
                               "of the stock.")
                    .arg(source)
                    .arg(MaxStockCsvBytes / (1024 * 1024)));
        ended = got == 0;
        if (ended) {
            if (!splitter.finish(records))
                return IoResult::failure(QStringLiteral("Line %1 of the stock: a quote is not "
                                                        "closed.")
                                             .arg(splitter.recordLine()));
        } else {
            splitter.feed(QString(decoder.decode(QByteArrayView(chunk.constData(), got))), records);
        }
        for (const CsvRecord& record : records)
            if (IoResult taken = reader.take(record); !taken) return taken;
        records.clear();
    }
    stock = reader.result();
    return {};
}

} // namespace

QString NoSuchTileText(const QString& id, int tiles) {
    if (tiles <= 0) return QStringLiteral("the library has no tile %1: it has no tiles.").arg(id);
    return QStringLiteral("the library has no tile %1: its tiles are 0 to %2.")
        .arg(id)
        .arg(tiles - 1);
}

QByteArray StockToCsv(const TileStock& stock, const TTilelib& lib) {
    QString text = HeaderFields.join(u',') + u'\n';
    for (int t = 0; t < lib.usedSlots(); ++t)
        text +=
            QStringLiteral("%1,%2,%3\n").arg(t).arg(stock.owned(t)).arg(csvField(lib.itemName(t)));
    return text.toUtf8();
}

IoResult ReadStockCsv(const QByteArray& csv, const TTilelib& lib, TileStock& stock) {
    QByteArray bytes = csv; // shares the bytes; QBuffer wants a non-const array
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    return readStock(device, QStringLiteral("the stock"), lib, stock);
}

IoResult ImportStockCsv(const QString& fileName, const TTilelib& lib, TileStock& stock) {
    const QString shown = QDir::toNativeSeparators(fileName);
    // Opening a pipe waits for a writer, and a device may never end: only files are read.
    if (const QFileInfo info(fileName); info.exists() && !info.isFile())
        return IoResult::failure(
            QStringLiteral("Cannot read %1: it is not a file. Choose the CSV file of the stock.")
                .arg(shown));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(
            QStringLiteral("Cannot read %1: %2").arg(shown, file.errorString()));
    return readStock(file, shown, lib, stock);
}

IoResult ExportStockCsv(const TileStock& stock, const TTilelib& lib, const QString& fileName) {
    const QByteArray table = StockToCsv(stock, lib);
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(table) != table.size() || !out.commit())
        return IoResult::failure(QStringLiteral("Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), out.errorString()));
    return {};
}
