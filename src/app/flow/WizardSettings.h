#pragma once
// Everything a user sets for a new mosaic, with the wizard's defaults and ranges, and how the
// settings go into the project and the search options.

#include "base/Geometry.h"
#include "engine/ProjectTypes.h"
#include "engine/ProjectValidation.h"

#include <QString>

#include <optional>

class TMosaicProject;

struct GridSettings {
    int columns = 60;  // 5 to 100
    int rows = 60;     // 5 to 100
    double gapH = 0.5; // 0 to 100
    double gapV = 0.5; // 0 to 100
};

struct RingSettings {
    int circles = 30;            // 10 to 40
    double rStart = 20;          // 0 to 100
    double rIncrement = 50;      // 0 to 400
    double tangentSpace = 50;    // above 0 to 400
    int commonDivisor = 2;       // 0 to 100
    double rotateStartDeg = 0;   // 0 to 360
    double rotateStepDeg = 0;    // 0 to 360
    std::int32_t tileShape = 20; // "Caps"
};

struct WizardSettings {
    bool rings = false; // grid built from the pattern, or concentric circles
    GridSettings grid;
    RingSettings ring;
    double capSize = 50;                             // 0.1 to 400 pixels
    double enhance = 1.2;                            // 1 to 2
    TRenderOptions options = DefaultRenderOptions(); // the "Render Option" page
};

// A message naming the first setting outside its range, or nothing when all are in range.
std::optional<QString> ValidateWizardSettings(const WizardSettings& settings);

// Copies the size settings into the project and derives the sizes (pixel unit at 100 pixels per
// inch), as the wizard's size update does; the project's layout is marked as changed.
void ApplySizeSettings(const WizardSettings& settings, TMosaicProject& project);

// "Mosaic Size W x Hpixel", with " Too Big!" beyond the limit.
QString MosaicSizeText(const TprojectCFG& cfg);
bool MosaicTooBig(const TprojectCFG& cfg);
// Too small for the working picture at half the size to keep a pixel (or no size at all).
bool MosaicTooSmall(const TprojectCFG& cfg);
