#pragma once
// Keeping the user's stock counts when a library is replaced by a new version of it.

#include "base/IoResult.h"

#include <QString>

struct CarriedStock {
    int kept = 0;    // tiles whose counts were given to a tile of the same file name
    int dropped = 0; // tiles with counts whose file name the new library does not have
};

// Gives the tiles of the library in newLibrary the counts of oldLibrary's stock.dat, matched by
// tile file name, and writes them as newLibrary's stock.dat. A library without a stock keeps
// nothing and succeeds; a stock or library file that cannot be read fails naming it, and writes
// nothing.
IoResult CarryStock(const QString& oldLibrary, const QString& newLibrary, CarriedStock& carried);
