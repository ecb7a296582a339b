#pragma once
// Checks of settings that the layout and the files cannot take, with messages for the user.

#include "engine/ProjectTypes.h"

#include <optional>
#include <string>

// Returns the problem with the grid counts and the ring spacing, or nothing when the layout can
// run: Hcc and Vcc must lie in 0 to 100, and rings need a CellSpace above 0.
std::optional<std::string> ValidateLayoutSettings(const TprojectCFG& cfg);
