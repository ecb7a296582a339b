#pragma once
// The printed motif on a cap's top.

#include "capgen/CapDesign.h"

#include <QPainter>

// Paints the motif of design in cap coordinates: the painter's origin is the centre of the top,
// already turned with the cap and clipped to the top disc of radius topRadius.
void PaintCapPrint(QPainter& painter, const CapDesign& design, double topRadius);
