#pragma once
// Renders a crown cap lying top up on a table, lit from one side, as a photograph would show it.

#include "capgen/CapDesign.h"

#include <QImage>

// A size x size picture (QImage::Format_RGB32) of the cap, framed tightly: the crimp tips nearly
// touch the picture's edges, so the table shows only in the corners. A size below 1 gives a null
// image. Works without a QGuiApplication.
QImage DrawCapPhoto(const CapDesign& design, int size);

// Number of crimps around a standard crown cap's skirt.
inline constexpr int CrownCapCrimps = 21;
