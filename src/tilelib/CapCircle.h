#pragma once
// Finding the cap in a photograph of one cap lying on a table, so that a photograph taken
// slightly off-centre can be cut square around the cap before it becomes a tile.

#include <QImage>
#include <QPointF>
#include <QRect>

#include <optional>

// A cap's outline in a photograph's pixels: the circle through its crimp tips.
struct CapCircle {
    QPointF centre;
    double radius = 0;
};

// The cap's circle: candidate circles from a Hough transform of the photograph's edges, each
// refined by fitting a circle to the outermost strong edge along rays from its centre (the rim
// against the table), and the best-supported one taken. Nothing when no circle of at least a
// tenth of the photograph's shorter side is backed by edges most of the way round.
std::optional<CapCircle> FindCapCircle(const QImage& photo);

// The square of the photograph that frames the cap as a tile shows it, the crimp tips close to
// the edges: centred on the cap, moved inside the photograph where it sticks out, and no larger
// than the photograph's shorter side.
QRect CapSquare(const CapCircle& cap, QSize photoSize);
