#pragma once
// Numbers and colours as the editing windows show them.

#include "color/ColorTypes.h"

#include <QString>

// value as "%<width>.2f" prints it, with the decimal separator of the user's regional settings
// and no group separators: "%4.2f" for sizes, "%6.2f" for the picker's position.
QString RegionalNumber(double value, int width = 4);

// "R" r " G" g " B" b: the decimal red, green and blue of colour.
QString RgbText(TAlphaColor colour);
