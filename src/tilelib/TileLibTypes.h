#pragma once
// Tile library records and the byte layout of the library file imagelib.dat.

#include "base/FileRecord.h"
#include "color/ColorTypes.h"

#include <cstdint>

// Tile sizes (TtileLibCfg::SizeUnit).
constexpr std::int32_t TileUnitInch = 1;
constexpr std::int32_t TileUnitMillimetre = 2;
constexpr std::int32_t TileUnitPixel = 3;

// A library holds at most this many tiles; a tile's id is its slot index.
constexpr int TileLibCapacity = 10001;

// Prepared tile pictures stay below this many pixels a side: larger ones cannot be drawn.
constexpr int MaxTileSide = 8192;

struct TtileLibCfg {
    ShortString<255> Rootpath; // library folder with a trailing separator (set on load)
    ShortString<255> brand;    // always "N/A"
    ShortString<255> name;     // display name
    float Widthf;              // tile width in SizeUnit
    float Heightf;             // tile height in SizeUnit
    std::int32_t SizeUnit;     // TileUnitInch, TileUnitMillimetre or TileUnitPixel
    float DPI;                 // resolution of the tile pictures
    std::int32_t widthPx;      // size of every prepared tile picture
    std::int32_t heightPx;
    std::int32_t shape; // always 0
};
VERLANTO_RECORD(TtileLibCfg, 796);
VERLANTO_FIELD(TtileLibCfg, Rootpath, 0);
VERLANTO_FIELD(TtileLibCfg, brand, 256);
VERLANTO_FIELD(TtileLibCfg, name, 512);
VERLANTO_FIELD(TtileLibCfg, Widthf, 768);
VERLANTO_FIELD(TtileLibCfg, Heightf, 772);
VERLANTO_FIELD(TtileLibCfg, SizeUnit, 776);
VERLANTO_FIELD(TtileLibCfg, DPI, 780);
VERLANTO_FIELD(TtileLibCfg, widthPx, 784);
VERLANTO_FIELD(TtileLibCfg, heightPx, 788);
VERLANTO_FIELD(TtileLibCfg, shape, 792);

// A fresh configuration: name and brand "N/A", 400 x 300 pixel tiles, everything else zero.
TtileLibCfg DefaultTileLibCfg();

struct TTileItem {
    ShortString<255> name;      // file name of the photograph in `source` and `ready`
    std::uint8_t Reserved[2];   // zero
    std::uint8_t Padding[2];    // zero
    std::int32_t UseCount;      // cells of the current mosaic that use this tile
    TimgColorInfo ICinfo;       // colour of the prepared picture
    TimgColorInfo ICinfoRot[6]; // the prepared picture turned by k * 60 degrees
};
VERLANTO_RECORD(TTileItem, 17652);
VERLANTO_FIELD(TTileItem, name, 0);
VERLANTO_FIELD(TTileItem, Reserved, 256);
VERLANTO_FIELD(TTileItem, Padding, 258);
VERLANTO_FIELD(TTileItem, UseCount, 260);
VERLANTO_FIELD(TTileItem, ICinfo, 264);
VERLANTO_FIELD(TTileItem, ICinfoRot, 2748);

// The first bytes of imagelib.dat.
struct TileLibFileHeader {
    TtileLibCfg cfg;
    std::int32_t Count;
};
VERLANTO_RECORD(TileLibFileHeader, 800);
VERLANTO_FIELD(TileLibFileHeader, cfg, 0);
VERLANTO_FIELD(TileLibFileHeader, Count, 796);

// imagelib.dat: the header, all slots (unused ones as zeros) and one enable byte per slot, with
// no magic or version. Its size never depends on the number of tiles.
namespace TileLibFile {
constexpr std::int64_t CountOffset = offsetof(TileLibFileHeader, Count);
constexpr std::int64_t ItemsOffset = sizeof(TileLibFileHeader);
constexpr std::int64_t ItemsSize = std::int64_t{sizeof(TTileItem)} * TileLibCapacity;
constexpr std::int64_t ItemEnableOffset = ItemsOffset + ItemsSize;
constexpr std::int64_t Size = ItemEnableOffset + TileLibCapacity;
static_assert(ItemEnableOffset == 176538452);
static_assert(Size == 176548453);
} // namespace TileLibFile
