/*
 * Builds the default render settings field by field and starts the process-wide RenderOptions from
 * them; calling DefaultRenderOptions again gives a fresh copy of the defaults.
 */
#include "engine/ProjectTypes.h"

TRenderOptions DefaultRenderOptions() {
    TRenderOptions o{};
    o.UseAll = false;
    o.RepeatMaxOn = true;
    o.RepeatRadiusOn = false;
    o.RepeatMax = 500;
    o.RepeatRadius = 1;
    o.RandomLevel = 10;
    o.WeightL = 0.7950819730758667f;
    o.WeightC = 0.7950819730758667f;
    o.DitherOn = true;
    o.DitherLevel = 1.0f;
    o.ScanlineSearch = false;
    o.RgbMatch = false;
    o.MainImageBackground = false;
    o.GroutColor = 0xFFA9A9A9;
    o.AlphaBlend = 0.17;
    o.ColorAdjust = 0.17;
    return o;
}

TRenderOptions RenderOptions = DefaultRenderOptions();
