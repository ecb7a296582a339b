#pragma once
// Drawing cell shapes on a QPainter, and the shape masks that cut tile photographs.

#include "base/Geometry.h"
#include "color/ColorTypes.h"
#include "pattern/PatternTypes.h"

#include <QImage>
#include <QPolygonF>

class QPainter;

void DrawPoly(QPainter& canvas, const Tpoly& poly, bool fill, float fillOpacity,
              TAlphaColor fillColor, double scale);
QPolygonF DrawPolyAt(QPainter& canvas, const Tpoly& poly, bool fill, float fillOpacity,
                     TAlphaColor fillColor, double scale, TPointF offset);
void DrawEllipse(QPainter& canvas, const TRectF& rect, double rotate, bool fill, float fillOpacity,
                 TAlphaColor fillColor, double scale);
void DrawEllipseAt(QPainter& canvas, const TRectF& rect, double rotate, bool fill,
                   float fillOpacity, TAlphaColor fillColor, double scale, TPointF offset);
void DrawShapeInRect(QPainter& canvas, const TRectF& rect, std::int32_t shape, bool fill,
                     float fillOpacity, TAlphaColor fillColor, double scale);

constexpr int ShapeMaskSize = 256;
constexpr TAlphaColor ShapeMaskFill = 0xFF66CCFF;

// An opaque light-blue shape with a black rim on a transparent 256 x 256 ground.
void MakeShapeMask(std::int32_t shape, QImage& mask);

// One mask per pattern group position, [row][column].
struct ShapeMaskSet {
    QImage masks[PatternGroupMax][PatternGroupMax];
};
void BuildShapeMasks(const TpatternCfg& pattern, ShapeMaskSet& shapeMasks);
