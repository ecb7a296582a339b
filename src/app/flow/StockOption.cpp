/*
 * Reads a library's stock afresh and turns the outcome into the wizard's "Use my stock"
 * availability with its tooltip. A read failure is reported before an unknown stock, so the
 * tooltip gives the most specific reason.
 */
#include "app/flow/StockOption.h"

#include "tilelib/TileStock.h"

IoResult LoadLibraryStock(TileStock& stock, const QString& folder) {
    // Clearing first means a missing or unreadable file leaves no stock from an earlier library.
    stock.clear();
    return stock.load(folder);
}

StockOption UseStockOption(const TileStock& stock, const IoResult& loaded) {
    if (!loaded)
        return {false, QStringLiteral("The stock of the chosen library cannot be read: %1")
                           .arg(loaded.message)};
    // Even a successful read can leave nothing known, such as when no stock file exists.
    if (!stock.known())
        return {false, QStringLiteral("The chosen library has no stock recorded: record the caps "
                                      "you own in the library editor or with verlanto library "
                                      "stock.")};
    return {true, QStringLiteral("Uses no cap more often than you own it, as the library's stock "
                                 "records; cells the caps cannot fill stay empty.")};
}
