/*
 * Builds the colour range charts: the library's every time, the project's only while SizeChanged
 * is false, when the cells hold colours sampled under the current settings.
 */
#include "app/flow/ColorRangeCharts.h"

#include "app/flow/Session.h"
#include "output/ColorRange.h"

namespace {

ColorRangeChartPair draw(const TColorRange& range) {
    ColorRangeChartPair pair;
    DrawColorRange(pair.wide, range, ColorRangeThreeWheels);
    DrawColorRange(pair.square, range, ColorRangeOneWheel);
    return pair;
}

} // namespace

ColorRangeCharts MakeColorRangeCharts(const Session& session) {
    ColorRangeCharts charts;
    if (!session.project.SizeChanged) charts.project = draw(CountProjectColors(session.project));
    charts.library = draw(CountLibraryColors(session.projectLibrary));
    return charts;
}
