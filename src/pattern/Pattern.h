#pragma once
// Pattern lookups and cell geometry: the shape, rotation and rectangle of a grid cell, and the
// outline polygon of every shape.

#include "base/Geometry.h"
#include "pattern/PatternTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

TpatternCfg DefaultPatternCfg();

// A group count as the lookups use it: forced into 1 to 8 so that a damaged pattern can never make
// them index outside the group or divide by zero. Valid patterns are unaffected.
int ClampedGroupCount(std::int32_t count);

// The group entry that cell (col, row) uses.
const TpatternCell& Pattern_Entry(const TpatternCfg& pattern, int col, int row);

std::int32_t Pattern_CellShape(const TpatternCfg& pattern, int col, int row);
float Pattern_CellRotate(const TpatternCfg& pattern, int col, int row);
TRectF Pattern_CellRect(int col, int row, float cellW, float cellH, float gapW, float gapH,
                        const TpatternCfg& pattern);

// Outline of a shape of size w x h turned by rotate (radians) about centre; Count 0 for round or
// unknown shapes.
Tpoly ShapePoly(std::int32_t shape, double w, double h, double rotate, TPointF centre);

// The 60-segment ellipse filling rect, turned by rotate, times scale; 61 points (the last repeats
// the first).
constexpr int EllipseSegments = 60;
std::array<TPointF, EllipseSegments + 1> EllipsePolygon(const TRectF& rect, double rotate,
                                                        double scale, TPointF offset = {0, 0});

// The largest pitch factor, offset or turn (radians) a usable pattern position has, either way.
// Beyond it cells would lie far outside any mosaic and sizes would overflow.
constexpr double PatternValueMax = 1000;

// A text naming the problem if the pattern's group counts lie outside 1 to 8, or a position in
// use has a turn, pitch factor or offset that is no number or beyond PatternValueMax.
std::optional<std::string> ValidatePattern(const TpatternCfg& pattern);
