#pragma once
// Points and rectangles as stored in records: 32-bit floats, y growing downwards.

#include "base/FileRecord.h"

struct TPointF {
    float X;
    float Y;
};
VERLANTO_RECORD(TPointF, 8);

struct TRectF {
    float Left;
    float Top;
    float Right;
    float Bottom;

    float width() const { return Right - Left; }
    float height() const { return Bottom - Top; }
    TPointF center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
    // Half-open: a point on the right or bottom edge is outside.
    bool contains(TPointF p) const {
        return Left <= p.X && p.X < Right && Top <= p.Y && p.Y < Bottom;
    }
};
VERLANTO_RECORD(TRectF, 16);
