/*
 * Paints the motif on a cap top in cap coordinates. PaintCapPrint saves the painter and turns the
 * pen off so only brushes fill, then dispatches on the print kind and restores the state. The
 * helpers draw in Accent, except the sunburst rays, which use a nearby shade of Dominant. They
 * size every shape as a fraction of the top radius r, take counts from Repeat, and let Variant
 * change the size or layout or add a thin ring. Shapes may overrun the top because the caller
 * clips to it.
 */
#include "capgen/CapPrint.h"

#include "capgen/CapLogos.h"
#include "capgen/CapPalette.h"
#include "capgen/StrokeGlyphs.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace {

QPainterPath Annulus(double inner, double outer) {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), outer, outer);
    path.addEllipse(QPointF(0, 0), inner, inner);
    return path; // odd-even fill leaves the hole open
}

void FillDisc(QPainter& p, const QColor& color, double radius) {
    p.setBrush(color);
    p.drawEllipse(QPointF(0, 0), radius, radius);
}

void PaintRing(QPainter& p, const CapDesign& d, double r) {
    // The main band runs from 0.63 r to 0.77 r. The variant adds a thin outer band and a centre
    // dot of radius 0.16 r.
    p.fillPath(Annulus(0.63 * r, 0.77 * r), d.Accent);
    if (d.Variant) {
        p.fillPath(Annulus(0.88 * r, 0.92 * r), d.Accent);
        FillDisc(p, d.Accent, 0.16 * r);
    }
}

void PaintTwoTone(QPainter& p, const CapDesign& d, double r) {
    if (d.Variant) {
        FillDisc(p, d.Accent, 0.62 * r);
        return;
    }
    // With y pointing down this rectangle covers the lower half of the top; the caller's clip
    // trims its corners.
    p.fillRect(QRectF(-r, 0, 2 * r, r), d.Accent);
}

void PaintStar(QPainter& p, const CapDesign& d, double r) {
    QPolygonF star;
    const int points = d.Repeat;
    // The vertices alternate between 0.56 r and 0.24 r, starting straight up at -pi/2. With Repeat
    // 5 there are 10 vertices, 36 degrees apart.
    for (int i = 0; i < 2 * points; ++i) {
        const double radius = (i % 2 == 0 ? 0.56 : 0.24) * r;
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        star << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setBrush(d.Accent);
    p.drawPolygon(star);
    if (d.Variant) p.fillPath(Annulus(0.68 * r, 0.74 * r), d.Accent);
}

void PaintStripes(QPainter& p, const CapDesign& d, double r) {
    const int bars = d.Repeat;
    const double width = (d.Variant ? 0.09 : 0.14) * r;
    const double pitch = 0.32 * r;
    for (int i = 0; i < bars; ++i) {
        // Bars are centred on the origin: three bars at pitch 0.32 r lie at y = -0.32 r, 0 and
        // 0.32 r.
        const double y = (i - (bars - 1) / 2.0) * pitch;
        p.fillRect(QRectF(-r, y - width / 2, 2 * r, width), d.Accent);
    }
}

void PaintSunburst(QPainter& p, const CapDesign& d, double r) {
    // The ray shade moves 0.12 towards the middle of the value range, darker on light caps and
    // lighter on dark ones.
    const QColor ray = ShadeOf(d.Dominant, d.Dominant.valueF() > 0.5 ? -0.12 : 0.12);
    const int rays = d.Repeat;
    p.setBrush(ray);
    const double step = 360.0 / rays;
    const QRectF box(-1.5 * r, -1.5 * r, 3 * r, 3 * r);
    for (int i = 0; i < rays; ++i)
        p.drawPie(box, static_cast<int>(i * step * 16), static_cast<int>(step / 2 * 16));
    if (d.Variant)
        p.fillPath(Annulus(0.2 * r, 0.3 * r), d.Accent);
    else
        FillDisc(p, d.Accent, 0.28 * r);
}

void PaintGlyph(QPainter& p, const CapDesign& d, double r) {
    const QPainterPath glyph = GlyphStrokePath(d.Glyph);
    const double height = (d.Variant ? 0.72 : 0.95) * r;
    const QRectF box = glyph.boundingRect();
    p.save();
    p.scale(height, height);
    // Scaling first makes the translation act in glyph units, which puts the glyph's bounding-box
    // centre on the origin. The pen width of 0.17 is also in glyph units, so strokes are 0.17 of
    // the glyph height.
    p.translate(-box.center());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(d.Accent, 0.17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(glyph);
    p.restore();
    if (d.Variant) p.fillPath(Annulus(0.74 * r, 0.8 * r), d.Accent);
}

void PaintLogo(QPainter& p, const CapDesign& d, double r) {
    const QPainterPath logo = LogoPath(d.Logo);
    p.save();
    // The logo spans [-1, 1], so this scale makes it reach 0.5 r from the centre.
    p.scale(0.5 * r, 0.5 * r);
    p.fillPath(logo, d.Accent);
    p.restore();
    if (d.Variant) p.fillPath(Annulus(0.7 * r, 0.76 * r), d.Accent);
}

} // namespace

void PaintCapPrint(QPainter& painter, const CapDesign& design, double topRadius) {
    painter.save();
    painter.setPen(Qt::NoPen);
    switch (design.Print) {
    case CapPrint::Solid:
        break;
    case CapPrint::Ring:
        PaintRing(painter, design, topRadius);
        break;
    case CapPrint::TwoTone:
        PaintTwoTone(painter, design, topRadius);
        break;
    case CapPrint::Star:
        PaintStar(painter, design, topRadius);
        break;
    case CapPrint::Stripes:
        PaintStripes(painter, design, topRadius);
        break;
    case CapPrint::Sunburst:
        PaintSunburst(painter, design, topRadius);
        break;
    case CapPrint::Glyph:
        PaintGlyph(painter, design, topRadius);
        break;
    case CapPrint::Logo:
        PaintLogo(painter, design, topRadius);
        break;
    }
    painter.restore();
}
