#pragma once
// A to-scale sample of one cell and its shape, as the project wizard shows it.

#include <QImage>

#include <cstdint>

// bmp keeps its size and becomes a Format_ARGB32 picture on transparent white: a light-blue,
// black-rimmed rounded rectangle of the cell's aspect w : h, as large as fits and centred, with
// the cell shape drawn into it in light orange, and a thin black frame around the whole picture.
// A cell without area (w or h not above 0) draws only the frame. A null bmp stays null.
void DrawCellShapeSample(QImage& bmp, float w, float h, std::int32_t shape);
