/*
 * Builds each CapLogo emblem as a filled QPainterPath in unit coordinates, y down. Simple emblems
 * come straight from polygons, curves and arcs. Crown, Clover and Crescent unite or subtract discs
 * through Combined, which enlarges the paths before the boolean operation and shrinks the result
 * afterwards. LogoPath picks the builder with a switch and returns an empty path for a value
 * outside the enumeration.
 */
#include "capgen/CapLogos.h"

#include <QPolygonF>
#include <QTransform>

#include <initializer_list>

namespace {

// Closing the subpath joins the last corner back to the first, so a corner list need not repeat
// its start.
QPainterPath Polygon(std::initializer_list<QPointF> corners) {
    QPainterPath path;
    path.addPolygon(QPolygonF(corners));
    path.closeSubpath();
    return path;
}

QPainterPath Disc(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// Boolean operations flatten curves with a fixed tolerance in path units, far too coarse for a
// unit-sized emblem, so they run on a copy enlarged a hundred times.
QPainterPath Combined(const QPainterPath& a, const QPainterPath& b, bool subtract) {
    const QTransform up = QTransform::fromScale(100, 100);
    const QPainterPath big =
        subtract ? up.map(a).subtracted(up.map(b)) : up.map(a).united(up.map(b));
    // Scaling by 0.01 undoes the hundredfold enlargement exactly, so the result lies in the same
    // coordinates as a and b.
    return QTransform::fromScale(0.01, 0.01).map(big);
}

QPainterPath Heart() {
    QPainterPath path;
    path.moveTo(0, 0.85);
    path.cubicTo(-0.2, 0.6, -1.0, 0.15, -1.0, -0.3);
    // Each arc is a half circle of radius 0.5 running from its left end over its top to its right
    // end. The two lobes therefore peak at y = -0.8 and meet in the notch at (0, -0.3).
    path.arcTo(QRectF(-1.0, -0.8, 1.0, 1.0), 180, -180);
    path.arcTo(QRectF(0.0, -0.8, 1.0, 1.0), 180, -180);
    path.cubicTo(1.0, 0.15, 0.2, 0.6, 0, 0.85);
    path.closeSubpath();
    return path;
}

QPainterPath Crown() {
    QPainterPath path = Polygon(
        {{-0.8, 0.6}, {-0.9, -0.45}, {-0.4, 0.0}, {0, -0.7}, {0.4, 0.0}, {0.9, -0.45}, {0.8, 0.6}});
    // Each disc of radius 0.13 sits just beyond one point of the polygon, for example (0, -0.78)
    // above the tip (0, -0.7), so every point ends in a ball.
    for (const QPointF tip : {QPointF(-0.86, -0.5), QPointF(0, -0.78), QPointF(0.86, -0.5)})
        path = Combined(path, Disc(tip, 0.13), false);
    return path;
}

QPainterPath Clover() {
    QPainterPath path = Polygon({{-0.07, 0.05}, {0.07, 0.05}, {0.16, 0.95}, {-0.16, 0.95}});
    for (const QPointF leaf : {QPointF(0, -0.45), QPointF(-0.42, 0.02), QPointF(0.42, 0.02)})
        path = Combined(path, Disc(leaf, 0.38), false);
    return path;
}

QPainterPath Shield() {
    QPainterPath path;
    path.moveTo(-0.75, -0.85);
    path.lineTo(0.75, -0.85);
    path.lineTo(0.75, 0.0);
    path.quadTo(0.7, 0.65, 0, 1.0);
    path.quadTo(-0.7, 0.65, -0.75, 0.0);
    path.closeSubpath();
    return path;
}

} // namespace

QPainterPath LogoPath(CapLogo logo) {
    switch (logo) {
    case CapLogo::Heart:
        return Heart();
    case CapLogo::Diamond:
        return Polygon({{0, -1}, {0.7, 0}, {0, 1}, {-0.7, 0}});
    case CapLogo::Crown:
        return Crown();
    case CapLogo::Crescent:
        // The cutting disc is shifted right and up by (0.38, -0.2), so the remaining crescent is
        // thickest towards the lower left.
        return Combined(Disc({0, 0}, 0.9), Disc({0.38, -0.2}, 0.74), true);
    case CapLogo::Clover:
        return Clover();
    case CapLogo::Triangle:
        return Polygon({{0, -0.9}, {0.85, 0.65}, {-0.85, 0.65}});
    case CapLogo::Bolt:
        return Polygon({{0.05, -1},
                        {-0.5, 0.12},
                        {-0.02, 0.12},
                        {-0.25, 1},
                        {0.55, -0.22},
                        {0.08, -0.22},
                        {0.45, -1}});
    case CapLogo::Shield:
        return Shield();
    }
    return {};
}
