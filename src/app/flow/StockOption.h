#pragma once
// "Use my stock" in the wizard: the stock of the chosen library is read with the library, and the
// option can be chosen only while a stock is recorded.

#include "base/IoResult.h"

#include <QString>

class TileStock;

// Reads the stock recorded beside the library in folder into stock. Without a stock file no stock
// is known; a file that cannot be read leaves no stock known either, and the result says why.
IoResult LoadLibraryStock(TileStock& stock, const QString& folder);

struct StockOption {
    bool available = false;
    QString tooltip; // what the option does, or why it cannot be chosen
};
// The option for stock as loaded gave it.
StockOption UseStockOption(const TileStock& stock, const IoResult& loaded = {});
