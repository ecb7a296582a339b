#pragma once
// The work plan window's settings: its controls read into the page settings record, the page
// geometry that follows from them and the texts the window shows.

#include "engine/ProjectTypes.h"

#include <QString>

#include <cstdint>
#include <optional>

// The page settings of the work plans. FontSize is also the tile number text size of the main
// window's number views (DrawInputs::idTextSize).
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

// What the work plan window's controls hold, with their defaults.
struct WorkPlanControls {
    int colorCount = 20;       // "Max Color Count Per Page:"
    int pagesH = 3;            // "Horizontal Page Count"
    int pagesV = 3;            // "Vertical Page Count"
    int pagePixels = 1000;     // "1000x1000", "2000x2000" or "4000x4000"
    float fontSize = 18;       // "TileID Text Size"
    bool fillTileColor = true; // "Fill cell with tile Color "
};

// The page picture sizes the window offers.
constexpr int WorkPlanPageSizes[] = {1000, 2000, 4000};

// Why the controls cannot make pages (a page count below 1, a page size not offered), or nothing.
std::optional<QString> ValidateWorkPlanControls(const WorkPlanControls& controls);

// Workplan_UpdateSettings: the controls and the project's size as page settings. The controls
// must have passed ValidateWorkPlanControls.
TPlanSettings Workplan_UpdateSettings(const WorkPlanControls& controls, const TprojectCFG& cfg);

// The zoom bar's label: "Scale: " and value / 100 as "%4.2f".
QString WorkPlanZoomText(int zoomValue);

// The page the "One Page" boxes name, each number cut from above to the last page. A negative
// number stays: such a page lies outside the mosaic.
struct PageIndex {
    int x;
    int y;
    bool operator==(const PageIndex&) const = default;
};
PageIndex ClampToLastPage(const TPlanSettings& settings, PageIndex page);

// The "One Page" boxes read as whole numbers, or the message naming the text that is none.
std::optional<PageIndex> ParsePageBoxes(const QString& xText, const QString& yText,
                                        QString& message);

// Page (x, y) in cell coordinates.
TRectF WorkPlanPageRect(const TPlanSettings& settings, PageIndex page);

// "WorkPlan_Page Y" y "X" x ".jpg".
QString WorkPlanPageFileName(PageIndex page);
