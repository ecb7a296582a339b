#pragma once
// Renders a crown cap lying top up on a table, lit from one side, as a photograph would show it.

#include "capgen/CapDesign.h"

#include <QImage>
#include <QString>

// A size x size picture (QImage::Format_RGB32) of the cap, framed tightly: the crimp tips nearly
// touch the picture's edges, so the table shows only in the corners. A size below 1 gives a null
// image. Works without a QGuiApplication.
QImage DrawCapPhoto(const CapDesign& design, int size);

// The file name of cap index among count caps: "cap_0143.jpg" for index 143, with four digits or
// as many as the largest index needs. Caps are numbered from 0, as tiles are, so that a library
// built from the photographs in order gives tile n the photograph cap_n.
QString CapPhotoFileName(int index, int count);

// Number of crimps around a standard crown cap's skirt.
inline constexpr int CrownCapCrimps = 21;
