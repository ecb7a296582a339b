#pragma once
// Reading a tile's prepared picture from the library's `ready` folder. Prepared pictures have the
// library's tile size; a file that states a far larger size (damaged, or not the library's own)
// is refused before it is decoded, which could take minutes and gigabytes.

#include "base/IoResult.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class TTilelib;
struct TtileLibCfg;

// How many times the library's tile width and height a prepared picture may be.
constexpr int ReadyPictureMargin = 4;

// The largest prepared picture read for a library: ReadyPictureMargin times its tile width and
// height, below MaxTileSide; MaxTileSide - 1 a side when the library states no tile size.
QSize ReadyPictureLimit(const TtileLibCfg& cfg);

// For a tile without a file name (a damaged imagelib.dat), whose picture paths would be its
// folders: the message that says so and what to do. Nothing for a tile with a name.
std::optional<QString> NamelessTileProblem(const TTilelib& lib, int id);

// Reads tile id's prepared picture into picture. A tile without a file name, a file that cannot be
// read and a picture larger than ReadyPictureLimit are refused with a message that names the tile
// or file and what to do.
IoResult ReadReadyPicture(const TTilelib& lib, int id, QImage& picture);
