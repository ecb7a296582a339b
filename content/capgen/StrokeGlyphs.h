#pragma once
// Capital letters and digits drawn as centre lines, so caps can carry a letter without any font
// being installed and look the same on every machine.

#include <QPainterPath>

// The centre-line path of glyph (one of CapGlyphs) in a box 1 unit high whose top-left corner is
// at the origin (y down); it is at most 0.7 wide. An unknown character gives an empty path.
QPainterPath GlyphStrokePath(char glyph);
