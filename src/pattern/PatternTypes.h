#pragma once
// Pattern records: the repeating group of cell shapes. TpatternCfg is also the whole pattern file.

#include "base/FileRecord.h"
#include "base/Geometry.h"

#include <cstdint>

// Shape codes of cells.
namespace Shape {
constexpr std::int32_t Rect0 = 0;
constexpr std::int32_t Rect = 1;
constexpr std::int32_t Rect10 = 10;
constexpr std::int32_t Ellipse = 20;
constexpr std::int32_t TriangleUp = 30;
constexpr std::int32_t TriangleDown = 32;
constexpr std::int32_t Diamond = 40;
constexpr std::int32_t Kite = 41;
constexpr std::int32_t Trapezoid = 42;
constexpr std::int32_t HexagonPointUp = 60;
constexpr std::int32_t HexagonFlatUp = 61;
constexpr std::int32_t Octagon = 80;
} // namespace Shape

// A closed outline of up to eleven points.
struct Tpoly {
    TPointF pt[11];
    std::int32_t Count;
};
VERLANTO_RECORD(Tpoly, 92);
VERLANTO_FIELD(Tpoly, pt, 0);
VERLANTO_FIELD(Tpoly, Count, 88);

struct TpatternCell {
    std::int32_t CellShape;
    float Rotate;   // radians
    double Hscale;  // horizontal pitch factor
    double Vscale;  // vertical pitch factor
    double Hoffset; // shift in units of the column number
    double Voffset; // shift in units of the row number
};
VERLANTO_RECORD(TpatternCell, 40);
VERLANTO_FIELD(TpatternCell, CellShape, 0);
VERLANTO_FIELD(TpatternCell, Rotate, 4);
VERLANTO_FIELD(TpatternCell, Hscale, 8);
VERLANTO_FIELD(TpatternCell, Vscale, 16);
VERLANTO_FIELD(TpatternCell, Hoffset, 24);
VERLANTO_FIELD(TpatternCell, Voffset, 32);

constexpr int PatternGroupMax = 8;

struct TpatternCfg {
    ShortString<251> Name;
    float Hscale;
    float Vscale;
    std::int32_t HorzGroupCount; // 1 to 8
    std::int32_t VertGroupCount; // 1 to 8
    std::uint8_t Padding[4];
    TpatternCell CellGroup[PatternGroupMax][PatternGroupMax]; // [row][column]
};
VERLANTO_RECORD(TpatternCfg, 2832);
VERLANTO_FIELD(TpatternCfg, Name, 0);
VERLANTO_FIELD(TpatternCfg, Hscale, 252);
VERLANTO_FIELD(TpatternCfg, Vscale, 256);
VERLANTO_FIELD(TpatternCfg, HorzGroupCount, 260);
VERLANTO_FIELD(TpatternCfg, VertGroupCount, 264);
VERLANTO_FIELD(TpatternCfg, CellGroup, 272);
