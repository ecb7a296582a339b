/*
 * Draws cell shapes as closed polygons on a QPainter, each outlined in one-pixel opaque black and
 * then filled if asked, and renders those shapes into the 256 x 256 masks kept for each pattern
 * group position. The polygon and ellipse drawers both go through OutlineThenFill, the plain
 * variants pass a zero offset to the offset ones, and DrawShapeInRect combines them for one shape.
 * BuildShapeMasks calls MakeShapeMask for each position inside the pattern's clamped group counts
 * and empties the rest.
 */
#include "pattern/ShapeDraw.h"

#include "pattern/Pattern.h"

#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

constexpr TAlphaColor OutlineColor = 0xFF000000;

// Strokes the closed polygon in opaque black, then fills it at the given opacity. The fill comes
// second, so it covers the inner half of the outline. The painter's state is left as it was.
void OutlineThenFill(QPainter& canvas, const QPolygonF& polygon, bool fill, float fillOpacity,
                     TAlphaColor fillColor) {
    canvas.save();
    canvas.setPen(QPen(QBrush(QColor::fromRgba(OutlineColor)), 1.0, Qt::SolidLine, Qt::FlatCap,
                       Qt::MiterJoin));
    canvas.setBrush(Qt::NoBrush);
    canvas.setOpacity(1.0);
    canvas.drawPolygon(polygon);
    if (fill) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(fillColor));
        canvas.setOpacity(fillOpacity);
        canvas.drawPolygon(polygon);
    }
    canvas.restore();
}

} // namespace

QPolygonF DrawPolyAt(QPainter& canvas, const Tpoly& poly, bool fill, float fillOpacity,
                     TAlphaColor fillColor, double scale, TPointF offset) {
    // A polygon without points draws nothing and returns an empty polygon, which also keeps
    // front() below from running on an empty list.
    if (poly.Count <= 0) return {};
    // Count is capped at the capacity of the fixed pt array, so a larger Count never reads past
    // its end.
    const int count = std::min<int>(poly.Count, std::size(poly.pt));
    QPolygonF polygon;
    polygon.reserve(count + 1);
    for (int i = 0; i < count; ++i)
        polygon.append({poly.pt[i].X * scale + offset.X, poly.pt[i].Y * scale + offset.Y});
    // Repeating the first point makes the returned polygon closed explicitly, for callers that use
    // it as a path.
    polygon.append(polygon.front());
    // With an inactive painter the polygon is still built and returned, only not drawn.
    if (canvas.isActive()) OutlineThenFill(canvas, polygon, fill, fillOpacity, fillColor);
    return polygon;
}

void DrawPoly(QPainter& canvas, const Tpoly& poly, bool fill, float fillOpacity,
              TAlphaColor fillColor, double scale) {
    DrawPolyAt(canvas, poly, fill, fillOpacity, fillColor, scale, {0, 0});
}

void DrawEllipseAt(QPainter& canvas, const TRectF& rect, double rotate, bool fill,
                   float fillOpacity, TAlphaColor fillColor, double scale, TPointF offset) {
    // Unlike DrawPolyAt, nothing is computed when the painter is inactive, since no polygon is
    // returned.
    if (!canvas.isActive()) return;
    const auto points = EllipsePolygon(rect, rotate, scale, offset);
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const TPointF& p : points) polygon.append({p.X, p.Y});
    OutlineThenFill(canvas, polygon, fill, fillOpacity, fillColor);
}

void DrawEllipse(QPainter& canvas, const TRectF& rect, double rotate, bool fill, float fillOpacity,
                 TAlphaColor fillColor, double scale) {
    DrawEllipseAt(canvas, rect, rotate, fill, fillOpacity, fillColor, scale, {0, 0});
}

void DrawShapeInRect(QPainter& canvas, const TRectF& rect, std::int32_t shape, bool fill,
                     float fillOpacity, TAlphaColor fillColor, double scale) {
    DrawPoly(canvas, ShapePoly(shape, rect.width(), rect.height(), 0, rect.center()), fill,
             fillOpacity, fillColor, scale);
    // For the ellipse shape the curved outline from EllipsePolygon is drawn as well, over the
    // polygon that ShapePoly gives.
    if (shape == Shape::Ellipse) DrawEllipse(canvas, rect, 0, fill, fillOpacity, fillColor, scale);
}

void MakeShapeMask(std::int32_t shape, QImage& mask) {
    // Any earlier content or size of mask is replaced by a fresh, fully transparent picture.
    mask = QImage(ShapeMaskSize, ShapeMaskSize, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter canvas(&mask);
    canvas.setRenderHint(QPainter::Antialiasing);
    DrawShapeInRect(canvas, {0, 0, ShapeMaskSize, ShapeMaskSize}, shape, true, 1.0f, ShapeMaskFill,
                    1.0);
}

void BuildShapeMasks(const TpatternCfg& pattern, ShapeMaskSet& shapeMasks) {
    // Positions beyond the clamped counts are still visited below, so that each one is cleared.
    const int rows = ClampedGroupCount(pattern.VertGroupCount);
    const int cols = ClampedGroupCount(pattern.HorzGroupCount);
    for (int r = 0; r < PatternGroupMax; ++r)
        for (int c = 0; c < PatternGroupMax; ++c) {
            QImage& mask = shapeMasks.masks[r][c];
            if (r < rows && c < cols)
                MakeShapeMask(pattern.CellGroup[r][c].CellShape, mask);
            else
                mask = QImage(); // a position outside the group holds no stale mask
        }
}
