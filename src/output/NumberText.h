#pragma once
// Numbers as the windows show them: "%4.2f" with the decimal separator of the user's regional
// settings and no group separators.

#include "engine/ProjectTypes.h"

#include <QString>

QString RegionalFixed2(double value);

// "Mosaic size: " W " x " H and the unit text, the numbers as RegionalFixed2: the size label of
// the output windows.
QString MosaicSizeLabel(const TprojectCFG& cfg, const QString& unitText);
