#pragma once
// Small mosaics with real tile photos for the production outputs, and reading back what they
// write.

#include "output/OutputFixtures.h"

#include <QDir>
#include <QStringList>

// The names of the files in folder, sorted.
inline QStringList FilesIn(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    return names;
}

// A world of cols x rows square cells of `cell` pixels whose cell (x, y) holds tile tileOf(x, y)
// (-1 for none); the library has `tiles` solid tiles of distinct colours.
template <typename TileOf>
void FillGrid(DrawWorld& world, int cols, int rows, double cell, int tiles, TileOf&& tileOf) {
    world.grid(cols, rows, cell);
    for (int t = 0; t < tiles; ++t) world.addSolidTile(40 + 50 * (t % 4), 200 - 40 * (t % 5), 90);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) world.cell(x, y).TileID = tileOf(x, y);
}
