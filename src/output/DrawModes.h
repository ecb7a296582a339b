#pragma once
// What the cells of a drawing show: outlines, colours, numbers, photos, priorities or the final
// picture. The values are stored in settings and passed as plain integers; any other value draws no
// cells.

#include <cstdint>

constexpr std::int32_t dmEdge = 0;            // outline of the cell's shape
constexpr std::int32_t dmSourceColor = 10;    // filled with the source colour
constexpr std::int32_t dmTileColor = 20;      // filled with the tile's average colour
constexpr std::int32_t dmTileIdColor = 30;    // as dmTileColor, tile number on top
constexpr std::int32_t dmTileIdOutline = 31;  // as dmEdge, tile number on top
constexpr std::int32_t dmTilePhoto = 35;      // tile photo stretched over the cell rectangle
constexpr std::int32_t dmPriorityNumber = 40; // source colour, priority number on top
constexpr std::int32_t dmPriorityColor = 41;  // source colour fading with the priority
constexpr std::int32_t dmFinal = 50;          // the final picture
constexpr std::int32_t dmAsBuilt = 51;        // the final picture as built: caps untinted on grout
constexpr std::int32_t dmHeatMap = 60;        // every cell filled by the colour of its error

// Every view mode with what it shows and the main window's button for it, if there is one.
struct ViewMode {
    std::int32_t mode;
    const char* description;
    const char* button; // "" when no button of the main window shows it
};

inline constexpr ViewMode ViewModes[] = {
    {dmEdge, "outlines of the cells", ""},
    {dmSourceColor, "cells in the picture's colours", "Source Color"},
    {dmTileColor, "cells in their tiles' average colours", "Tile Color"},
    {dmTileIdColor, "tile numbers on the tiles' colours", "Tile ID with Color"},
    {dmTileIdOutline, "tile numbers on the outlines", "Tile ID no Color"},
    {dmTilePhoto, "tile photos stretched over the cells", ""},
    {dmPriorityNumber, "priority numbers on the picture's colours", ""},
    {dmPriorityColor, "priorities as fading picture colours", ""},
    {dmFinal, "the final picture", "Tile Pic"},
    {dmAsBuilt, "the caps as built: untinted, on grout", "As Built"},
    {dmHeatMap, "every cell in the colour of its difference from the picture", "Heat Map"},
};

// The entry of mode, or nullptr when mode is no view mode.
constexpr const ViewMode* FindViewMode(std::int32_t mode) {
    for (const ViewMode& entry : ViewModes)
        if (entry.mode == mode) return &entry;
    return nullptr;
}
