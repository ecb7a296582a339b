/*
 * Checks project settings and returns the first problem as text, or nothing when all is well.
 * ValidateLayoutSettings covers the counts and spacing a layout asks for and answers with whole
 * sentences. ValidateStoredSizes covers the scales and sizes read from a file and answers with
 * clauses starting with "its" or "it", which the loader puts after "cannot be opened: ". Each
 * check stops at its first failure, so later fields are not looked at.
 */
#include "engine/ProjectValidation.h"

#include "engine/MosaicProject.h"

#include <cmath>
#include <sstream>

namespace {

std::string number(double value) {
    // The default stream format keeps six significant digits, so 0.000123456789 shows as
    // "0.000123457" and 1000000.5 as "1e+06".
    std::ostringstream text;
    text << value;
    return text.str();
}

// A message when value is not a finite number within [low, high].
std::optional<std::string> outside(const char* what, double value, double low, double high) {
    // Both bounds are inclusive. NaN and infinities are refused, because isfinite fails for them.
    if (std::isfinite(value) && value >= low && value <= high) return std::nullopt;
    return std::string("its ") + what + " of " + number(value) + " lies outside " + number(low) +
           " to " + number(high);
}

} // namespace

std::optional<std::string> ValidateLayoutSettings(const TprojectCFG& cfg) {
    // The limit is the same 100 by 100 that the file loader checks.
    if (cfg.Hcc < 0 || cfg.Hcc > GridCountMax || cfg.Vcc < 0 || cfg.Vcc > GridCountMax)
        return "A mosaic can have at most 100 columns and 100 rows (asked for " +
               std::to_string(cfg.Hcc) + " x " + std::to_string(cfg.Vcc) + ").";
    // The check is written as !(x > 0) so that NaN is refused as well.
    if (cfg.ProjectPatternType == PatternTypeRings && !(cfg.CellSpace > 0))
        return "The cell spacing along a ring must be greater than 0.";
    if (cfg.ProjectPatternType == PatternTypeRings &&
        (cfg.CircleCount < 0 || cfg.CircleCount > RingCountMax))
        return "A mosaic can have at most " + std::to_string(RingCountMax) + " rings (asked for " +
               std::to_string(cfg.CircleCount) + ").";
    return std::nullopt;
}

std::optional<std::string> ValidateStoredSizes(const TprojectCFG& cfg) {
    // The scales come first: the drawn sizes below are products with them.
    const struct {
        const char* what;
        double value;
    } scales[] = {{"preview scale", cfg.PreviewScale},
                  {"canvas scale", cfg.CanvasScale},
                  {"cell plan scale", cfg.CellPlanScale}};
    for (const auto& s : scales) {
        // A scale must be above 0 and at most 1. For example 0 fails, as does 1.5.
        if (std::isfinite(s.value) && s.value > 0 && s.value <= 1) continue;
        return std::string("its ") + s.what + " of " + number(s.value) + " is not above 0 and at " +
               "most 1";
    }
    // Drawn sizes use the larger of the preview and cell plan scales; CanvasScale takes no part
    // here. For example, FullWidthF 2000 with scales 0.5 and 0.25 gives a drawn width of 1000,
    // checked from MosaicPixelMinimum * 0.5.
    const double maxScale = std::max(cfg.PreviewScale, cfg.CellPlanScale);
    const struct {
        const char* what;
        double value, low, high;
    } ranges[] = {
        {"width in pixels", cfg.WidthPx, MosaicPixelMinimum, MosaicPixelLimit},
        {"height in pixels", cfg.HeightPx, MosaicPixelMinimum, MosaicPixelLimit},
        {"full width in pixels", cfg.FullWidthPX, MosaicPixelMinimum, MosaicPixelLimit},
        {"full height in pixels", cfg.FullHeightpx, MosaicPixelMinimum, MosaicPixelLimit},
        {"drawn width", cfg.FullWidthF * maxScale, MosaicPixelMinimum * maxScale, MosaicPixelLimit},
        {"drawn height", cfg.FullHeightF * maxScale, MosaicPixelMinimum * maxScale,
         MosaicPixelLimit},
        {"cell width in pixels", cfg.CellWdPx, CapSizeMin, CapSizeMax},
        {"cell height in pixels", cfg.CellHtPx, CapSizeMin, CapSizeMax},
        {"cell width", cfg.CellWdf * maxScale, 0, MosaicPixelLimit},
        {"cell height", cfg.CellHtf * maxScale, 0, MosaicPixelLimit},
        {"horizontal gap in pixels", cfg.CellgapwdPX, 0, GapMax},
        {"vertical gap in pixels", cfg.cellgapHtpx, 0, GapMax},
    };
    for (const auto& r : ranges)
        if (auto problem = outside(r.what, r.value, r.low, r.high)) return problem;
    // The ranges above let a cell width of 0 through, and this line refuses it.
    if (!(cfg.CellWdf > 0 && cfg.CellHtf > 0)) return "its cells have no size";
    // These settings need only be finite; they have no range.
    for (const double v : {cfg.Rstart, cfg.Rinc, cfg.CellSpace, cfg.SrcColorEnhance, cfg.CellgapwdF,
                           cfg.CellgaphtF, cfg.CanvasPPI})
        if (!std::isfinite(v)) return "it holds a setting that is not a number";
    return std::nullopt;
}
