#pragma once
// The wizard's "Render Option" page as values, and how they become the search and render options.

#include "engine/ProjectTypes.h"

#include <QString>

struct OptionsPageValues {
    bool scanlineSearch;      // "ScanLine, Top to Bottom, Left to Right" rather than random
    bool dither;              // "Enable Dither Rendering "
    double ditherLevel;       // 0 to 100 percent
    bool rgbMatch;            // "RGB Match" rather than "Light-RGB Match"
    double weightL;           // 0.5 to 5
    double weightC;           // 0.5 to 5
    double randomLevel;       // 1 to 100
    bool useAll;              // "Use All Image (target to Full Size Cell only)"
    bool repeatMaxOn;         // "Limit Max tile count"
    double repeatMax;         // 1 to 100000
    bool repeatRadiusOn;      // "Limit Repeat Radius"
    double repeatRadius;      // 0 to 100
    double colorAdjust;       // 0.01 to 0.25
    double alphaBlend;        // 0.01 to 0.25
    bool mainImageBackground; // "Main Image as Background" rather than "Fill by Grout Color"
    TAlphaColor groutColor;
};

// The options the page's values give: whole parts of the counts and levels, the dither level as a
// fraction. The colour enhance and alpha blend amounts come from their track bars whatever their
// check boxes say.
TRenderOptions ReadOptions(const OptionsPageValues& page);

// The page showing options (the wizard's defaults are the page of DefaultRenderOptions()).
OptionsPageValues OptionsPageOf(const TRenderOptions& options);

// The label beside the dither track bar: the whole percentage ("100%"). The other track bars'
// labels show FormatNumber of their value.
QString DitherLabel(double percent);
