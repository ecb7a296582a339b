#pragma once
// The page settings of the work plans. The program keeps one record for its whole run; its
// FontSize is also the tile number text size of the main window's number views, so a size set in
// either window holds for both.

#include <cstdint>

struct TPlanSettings {
    std::int32_t ColorCount;   // "Max Color Count Per Page:"; kept, not used by the drawing
    std::int32_t PagesH;       // pages across
    std::int32_t PagesV;       // pages down
    double PageWidth;          // page width in cell coordinates
    double PageHeight;         // page height in cell coordinates
    double PageScale;          // cell coordinates to page pixels
    std::int32_t PagePxWidth;  // page picture width in pixels
    std::int32_t PagePxHeight; // equal to PagePxWidth
    float FontSize;            // tile number text size
};

// Zero until a window or a command fills it.
extern TPlanSettings PlanSettings;
