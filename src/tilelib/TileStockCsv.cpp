// The stock as comma-separated values, for spreadsheets and scripts.

#include "tilelib/TileLib.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace {

QString quoted(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    QString escaped = field;
    escaped.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// The fields of one line; quoted fields may hold commas and doubled quotes. Nothing for an
// unfinished quote.
std::optional<QStringList> fields(const QString& line) {
    QStringList result;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (inQuotes) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                inQuotes = false;
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u',') {
            result.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (inQuotes) return std::nullopt;
    result.append(field);
    return result;
}

} // namespace

QByteArray StockToCsv(const TileStock& stock, const TTilelib& lib) {
    QString text = QStringLiteral("Tile ID,Owned,File Name\n");
    for (int t = 0; t < lib.usedSlots(); ++t)
        text +=
            QStringLiteral("%1,%2,%3\n").arg(t).arg(stock.owned(t)).arg(quoted(lib.itemName(t)));
    return text.toUtf8();
}

IoResult ReadStockCsv(const QByteArray& csv, const TTilelib& lib, TileStock& stock) {
    TileStock result = stock;
    const QStringList lines = QString::fromUtf8(csv).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const auto refuse = [n](const QString& why) {
            return IoResult::failure(
                QStringLiteral("Line %1 of the stock: %2").arg(n + 1).arg(why));
        };
        const auto parts = fields(line);
        if (!parts) return refuse(QStringLiteral("a quote is not closed."));
        bool isNumber = false;
        const int id = parts->value(0).trimmed().toInt(&isNumber);
        if (!isNumber) {
            if (n == 0) continue; // the header
            return refuse(QStringLiteral("'%1' is no tile number.").arg(parts->value(0)));
        }
        if (id < 0 || id >= lib.usedSlots())
            return refuse(QStringLiteral("the library has no tile %1.").arg(id));
        bool countOk = false;
        const int owned = parts->value(1).trimmed().toInt(&countOk);
        if (!countOk || owned < 0 || owned > MaxOwned)
            return refuse(QStringLiteral("the count must be a whole number from 0 to %1, not '%2'.")
                              .arg(MaxOwned)
                              .arg(parts->value(1)));
        const QString name = parts->value(2).trimmed();
        if (!name.isEmpty() && name != lib.itemName(id))
            return refuse(QStringLiteral("tile %1 is \"%2\", not \"%3\".")
                              .arg(id)
                              .arg(lib.itemName(id), name));
        result.setOwned(id, owned);
    }
    stock = std::move(result);
    return {};
}

IoResult ImportStockCsv(const QString& fileName, const TTilelib& lib, TileStock& stock) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure(QStringLiteral("Cannot read %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return ReadStockCsv(file.readAll(), lib, stock);
}

IoResult ExportStockCsv(const TileStock& stock, const TTilelib& lib, const QString& fileName) {
    const QByteArray table = StockToCsv(stock, lib);
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(table) != table.size() || !out.commit())
        return IoResult::failure(QStringLiteral("Cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(fileName), out.errorString()));
    return {};
}
