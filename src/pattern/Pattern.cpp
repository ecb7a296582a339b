/*
 * Answers per-cell questions for a pattern whose group of entries repeats across the mosaic grid.
 * Pattern_Entry wraps a cell's column and row into the group, and the shape, turn and rectangle
 * lookups all read that entry. ShapePoly and EllipsePolygon build outlines turned by the Rotation
 * helper, which rounds angles to float as cells store them. ValidatePattern checks a record before
 * use, while ClampedGroupCount keeps lookups inside the 8 x 8 array even for unchecked records.
 */
#include "pattern/Pattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr TpatternCell DefaultCell{Shape::Rect, 0.0f, 1.0, 1.0, 0.0, 0.0};

// Remainder in 0 .. n-1 also for negative values.
int WrapIndex(int value, int n) {
    // C++ % keeps the sign of the dividend, so negative values are shifted up by n: WrapIndex(-1,
    // 3) gives -1 + 3 = 2.
    const int r = value % n;
    return r < 0 ? r + n : r;
}

// A turn about the origin. The angle is taken as a 32-bit float, as cells store it.
struct Rotation {
    double cosA, sinA;
    explicit Rotation(double radians) {
        // Rounding through float makes a turn passed as a double give the same cosine and sine as
        // the same turn read from a cell's float Rotate.
        const double angle = static_cast<float>(radians);
        cosA = std::cos(angle);
        sinA = std::sin(angle);
    }
    double x(double px, double py) const { return px * cosA - py * sinA; }
    double y(double px, double py) const { return px * sinA + py * cosA; }
};

} // namespace

TpatternCfg DefaultPatternCfg() {
    TpatternCfg pattern{};
    pattern.Hscale = 1.0f;
    pattern.Vscale = 1.0f;
    pattern.HorzGroupCount = 1;
    pattern.VertGroupCount = 1;
    // All 64 entries get the default cell, not just the first, so entries beyond the group counts
    // still hold usable values.
    for (auto& row : pattern.CellGroup) std::fill(std::begin(row), std::end(row), DefaultCell);
    return pattern;
}

int ClampedGroupCount(std::int32_t count) {
    return std::clamp(count, 1, PatternGroupMax);
}

const TpatternCell& Pattern_Entry(const TpatternCfg& pattern, int col, int row) {
    // Rows wrap by the vertical count and columns by the horizontal count; with a 2 x 1 group,
    // column 5 uses entry [0][1] and column -2 uses [0][0].
    const int r = WrapIndex(row, ClampedGroupCount(pattern.VertGroupCount));
    const int c = WrapIndex(col, ClampedGroupCount(pattern.HorzGroupCount));
    return pattern.CellGroup[r][c];
}

std::int32_t Pattern_CellShape(const TpatternCfg& pattern, int col, int row) {
    return Pattern_Entry(pattern, col, row).CellShape;
}

float Pattern_CellRotate(const TpatternCfg& pattern, int col, int row) {
    return Pattern_Entry(pattern, col, row).Rotate;
}

TRectF Pattern_CellRect(int col, int row, float cellW, float cellH, float gapW, float gapH,
                        const TpatternCfg& pattern) {
    const TpatternCell& e = Pattern_Entry(pattern, col, row);
    // The offset shifts the column (row) number before the pitch factor applies; gaps are not
    // scaled. Every rectangle keeps the full cell size.
    const double left = (col + e.Hoffset) * double(cellW) * e.Hscale + col * double(gapW);
    const double top = (row + e.Voffset) * double(cellH) * e.Vscale + row * double(gapH);
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + cellW),
            static_cast<float>(top + cellH)};
}

Tpoly ShapePoly(std::int32_t shape, double w, double h, double rotate, TPointF centre) {
    // Fractions of the cell size as stored before turning.
    const float w2 = static_cast<float>(w / 2), h2 = static_cast<float>(h / 2);
    const float w4 = static_cast<float>(w / 4), h4 = static_cast<float>(h / 4);

    Tpoly poly{};
    auto set = [&poly](std::initializer_list<TPointF> vertices) {
        std::copy(vertices.begin(), vertices.end(), poly.pt);
        poly.Count = static_cast<std::int32_t>(vertices.size());
    };
    // All three rectangle codes give the same four corners; every outline is built around the
    // origin and moved to centre only after turning.
    switch (shape) {
    case Shape::Rect0:
    case Shape::Rect:
    case Shape::Rect10:
        set({{-w2, -h2}, {w2, -h2}, {w2, h2}, {-w2, h2}});
        break;
    case Shape::TriangleUp:
        set({{0, -h2}, {w2, h2}, {-w2, h2}});
        break;
    case Shape::TriangleDown:
        set({{0, h2}, {w2, -h2}, {-w2, -h2}});
        break;
    case Shape::Diamond:
        set({{0, -h2}, {w2, 0}, {0, h2}, {-w2, 0}});
        break;
    case Shape::Kite:
        set({{0, -h2}, {w2, h4}, {0, h2}, {-w2, h4}});
        break;
    case Shape::Trapezoid:
        set({{-w4, -h2}, {w4, -h2}, {w2, h2}, {-w2, h2}});
        break;
    case Shape::HexagonPointUp:
        set({{0, -h2}, {w2, -h4}, {w2, h4}, {0, h2}, {-w2, h4}, {-w2, -h4}});
        break;
    case Shape::HexagonFlatUp:
        set({{-w4, -h2}, {w4, -h2}, {w2, 0}, {w4, h2}, {-w4, h2}, {-w2, 0}});
        break;
    case Shape::Octagon:
        set({{-w4, -h2},
             {w4, -h2},
             {w2, -h4},
             {w2, h4},
             {w4, h2},
             {-w4, h2},
             {-w2, h4},
             {-w2, -h4}});
        break;
    default:
        return poly; // round or unknown: no outline
    }

    const Rotation turn(rotate);
    // Each vertex is turned about the origin and then moved by centre, so the shape turns about
    // its own middle.
    for (int i = 0; i < poly.Count; ++i) {
        const double x = poly.pt[i].X, y = poly.pt[i].Y;
        poly.pt[i] = {static_cast<float>(turn.x(x, y) + centre.X),
                      static_cast<float>(turn.y(x, y) + centre.Y)};
    }
    return poly;
}

std::array<TPointF, EllipseSegments + 1> EllipsePolygon(const TRectF& rect, double rotate,
                                                        double scale, TPointF offset) {
    // Each of the 60 steps adds 6 degrees. Every point is turned, moved to the rect's centre and
    // multiplied by scale, and only then shifted by offset, so offset itself is not scaled.
    const double rx = rect.width() / 2.0, ry = rect.height() / 2.0;
    const TPointF centre = rect.center();
    const Rotation turn(rotate);

    std::array<TPointF, EllipseSegments + 1> points{};
    for (int i = 0; i < EllipseSegments; ++i) {
        const double a = i * 2 * std::numbers::pi / EllipseSegments;
        const double x = rx * std::cos(a), y = ry * std::sin(a);
        points[i] = {static_cast<float>((turn.x(x, y) + centre.X) * scale + offset.X),
                     static_cast<float>((turn.y(x, y) + centre.Y) * scale + offset.Y)};
    }
    points[EllipseSegments] = points[0];
    return points;
}

std::optional<std::string> ValidatePattern(const TpatternCfg& pattern) {
    auto inRange = [](std::int32_t n) { return n >= 1 && n <= PatternGroupMax; };
    // The counts are checked first so that the loops below never index past the 8 x 8 array.
    if (!inRange(pattern.HorzGroupCount) || !inRange(pattern.VertGroupCount))
        return "Pattern group counts must lie between 1 and 8 (found " +
               std::to_string(pattern.HorzGroupCount) + " x " +
               std::to_string(pattern.VertGroupCount) + ").";
    const auto usable = [](double v) { return std::isfinite(v) && std::abs(v) <= PatternValueMax; };
    // Only entries inside the group counts are checked; for a pattern that passes, Pattern_Entry
    // never reads the others.
    for (int r = 0; r < pattern.VertGroupCount; ++r)
        for (int c = 0; c < pattern.HorzGroupCount; ++c) {
            const TpatternCell& e = pattern.CellGroup[r][c];
            if (usable(e.Rotate) && usable(e.Hscale) && usable(e.Vscale) && usable(e.Hoffset) &&
                usable(e.Voffset))
                continue;
            return "The turn, pitch factors and offsets of position [" + std::to_string(r) + ", " +
                   std::to_string(c) + "] must be numbers between -" +
                   std::to_string(int(PatternValueMax)) + " and " +
                   std::to_string(int(PatternValueMax)) + ".";
        }
    return std::nullopt;
}
