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
