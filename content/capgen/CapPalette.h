#pragma once
// Colours of the generated caps: the stratified plan of dominant colours, the contrasting print
// colours and shades of a colour.

#include "capgen/CapDesign.h"
#include "capgen/SplitMix64.h"

#include <QColor>

struct PlannedColor {
    QColor Color;
    CapFinish Finish;
};

// The dominant colour of design `index`. Its slot in the cycle of CapColorCycle designs steps
// through hue x value x saturation classes (hue classes are 30 degrees wide, turned by hueShift
// classes), and the cycle number picks the 6-degree step inside the hue class; every tenth slot
// is a neutral or metal. rng adds jitter inside the class.
PlannedColor PlannedDominant(int index, int hueShift, SplitMix64& rng);

// A print colour that stands out against dominant: light on dark, dark on light.
QColor ContrastAccent(const QColor& dominant, SplitMix64& rng);

// color with its HSV value moved by valueShift (clamped), hue and saturation kept.
QColor ShadeOf(const QColor& color, double valueShift);

// A shade of the colour far enough from it to read as a second tone.
QColor SecondTone(const QColor& color);

// A light neutral tabletop, kept clear of the white and grey caps.
QColor TableColor(SplitMix64& rng);
