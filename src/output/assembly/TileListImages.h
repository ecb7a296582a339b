#pragma once
// The tile count list saved as pictures: blocks of 50 tiles in index order, one row of thumbnail
// and text per tile, one JPEG file per block.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QString>

#include <span>

class TileStock;

constexpr int TileListBlockRows = 50;
constexpr int TileListRowHeight = 32;
constexpr int TileListImageWidth = 512;

// How many pictures the library's tiles fill: ceil(Count / 50).
int TileListImageCount(const TTilelib& library);

// The file of block k for the name chosen in the save dialog: the chosen name, extension and all,
// followed by k and ".jpg" ("TileCountList.jpg" gives "TileCountList.jpg0.jpg").
QString TileListImageName(const QString& chosenFile, int block);

// Block k as a picture 512 pixels wide and as high as its rows: per tile t a row with its 32 x 32
// thumbnail at the left and the text "ID:" t " Count" count " File:" file name, with a known
// stock " Owned" owned " Missing" missing before " File:". counts holds the use count of every
// tile (CountTileUse).
IoResult DrawTileListImage(const TTilelib& library, std::span<const int> counts, int block,
                           QImage& picture, const TileStock* stock = nullptr);

// Writes every block. A picture that cannot be written stops the run with a message naming it;
// the pictures written before it stay.
IoResult WriteTileListImages(const TMosaicProject& project, const TTilelib& library,
                             const QString& chosenFile, const Progress& progress = {},
                             const TileStock* stock = nullptr);
