#pragma once
// Checks of settings that the layout and the files cannot take, with messages for the user.

#include "engine/ProjectTypes.h"

#include <optional>
#include <string>

// The largest width and height of a mosaic in pixels; exactly this much is accepted.
constexpr double MosaicPixelLimit = 8000;
// The smallest: the working picture at half the mosaic's size must keep at least one pixel.
constexpr double MosaicPixelMinimum = 2;
// The ranges the wizard offers for the cap size and the gaps, in pixels.
constexpr double CapSizeMin = 0.1;
constexpr double CapSizeMax = 400;
constexpr double GapMax = 100;

// The most rings the wizard offers.
constexpr int RingCountMax = 40;

// Returns the problem with the grid counts and the ring settings, or nothing when the layout can
// run: Hcc and Vcc must lie in 0 to 100, and rings need a CellSpace above 0 and at most
// RingCountMax circles.
std::optional<std::string> ValidateLayoutSettings(const TprojectCFG& cfg);

// Returns the problem with the sizes and scales a project file carries, or nothing when they are
// what the wizard makes: every size and scale a finite number, the mosaic's pixel sizes within
// MosaicPixelMinimum to MosaicPixelLimit (also as drawn at the stored scales), the cell's pixel
// size within the cap size range, the gaps within 0 to GapMax and the scales above 0 and at most
// 1. Drawing a project that passes never needs more than an 8000 x 8000 picture.
std::optional<std::string> ValidateStoredSizes(const TprojectCFG& cfg);
