#pragma once
// Painting search priorities on cells: level 0, 1 and 2 are filled in that order, "No Fill"
// (PriorityNoFill) is left empty. The user keeps repeats out of a face or leaves a region empty
// this way.

#include <cstdint>

class TMosaicProject;

// The priority view shows the level as a number or as a fading colour.
std::int32_t PriorityViewModeFor(bool asColor);

// Gives the cell under (x, y) of a view drawn at scale the level. Whether a cell's level changed:
// false when no cell is there or it has that level already.
bool PaintPriority(TMosaicProject& project, float x, float y, float scale, std::int32_t level);

// The level every cell has after the layout (level 1).
constexpr std::int32_t PriorityDefault = 1;

// "Reset": every cell back to PriorityDefault. Whether any cell changed.
bool ResetPriorities(TMosaicProject& project);
