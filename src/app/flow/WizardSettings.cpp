#include "app/flow/WizardSettings.h"

#include "base/ShortText.h"
#include "engine/MosaicProject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// A message when value lies outside [low, high].
template <typename T> std::optional<QString> outside(const char* name, T value, T low, T high) {
    if (value >= low && value <= high) return std::nullopt;
    return QStringLiteral("%1 must lie between %2 and %3 (got %4).")
        .arg(QLatin1String(name))
        .arg(low)
        .arg(high)
        .arg(value);
}

// A message when the rings would need more cells than a mosaic stores.
std::optional<QString> ringCellsProblem(const RingSettings& ring) {
    std::int64_t cells = 0;
    for (int r = 0; r < ring.circles; ++r)
        cells += std::max(
            CellsPerRing(r, ring.commonDivisor, ring.rStart, ring.rIncrement, ring.tangentSpace),
            0);
    if (cells <= AddonCountMax) return std::nullopt;
    return QStringLiteral("These rings would need %1 cells; a mosaic holds at most %2 ring cells.")
        .arg(cells)
        .arg(AddonCountMax);
}

} // namespace

std::optional<QString> ValidateWizardSettings(const WizardSettings& s) {
    const TRenderOptions& o = s.options;
    std::optional<QString> problem;
    const auto check = [&problem](std::optional<QString> p) {
        if (!problem && p) problem = std::move(p);
    };
    if (s.rings) {
        check(outside("Circle Count", s.ring.circles, 10, 40));
        check(outside("R Start", s.ring.rStart, 0.0, 100.0));
        check(outside("R Increment", s.ring.rIncrement, 0.0, 400.0));
        check(outside("Tangent Space", s.ring.tangentSpace, 0.0, 400.0));
        if (!problem && !(s.ring.tangentSpace > 0))
            problem = QStringLiteral("Tangent Space must be greater than 0.");
        check(outside("Common Divisor", s.ring.commonDivisor, 0, 100));
        check(outside("Rotate Start", s.ring.rotateStartDeg, 0.0, 360.0));
        check(outside("Rotate Step", s.ring.rotateStepDeg, 0.0, 360.0));
        if (!problem) problem = ringCellsProblem(s.ring);
    } else {
        check(outside("Horizontal Tile Count", s.grid.columns, 5, 100));
        check(outside("Vertical Tile Count", s.grid.rows, 5, 100));
        check(outside("Horizontal Gap size", s.grid.gapH, 0.0, GapMax));
        check(outside("Vertical Gap Size", s.grid.gapV, 0.0, GapMax));
    }
    check(outside("Cap Size", s.capSize, CapSizeMin, CapSizeMax));
    check(outside("Enhance", s.enhance, 1.0, 2.0));
    check(outside("Dither level", o.DitherLevel, 0.0f, 1.0f));
    check(outside("Weight of Light Factor", o.WeightL, 0.5f, 5.0f));
    check(outside("Weight of Color Factor", o.WeightC, 0.5f, 5.0f));
    check(outside("Randomize Level", o.RandomLevel, 1, 100));
    check(outside("Limit Max tile count", o.RepeatMax, 1, 100000));
    check(outside("Limit Repeat Radius", o.RepeatRadius, 0, 100));
    check(outside("Color Enhance", o.ColorAdjust, 0.01, 0.25));
    check(outside("Alpha Blend", o.AlphaBlend, 0.01, 0.25));
    return problem;
}

void ApplySizeSettings(const WizardSettings& s, TMosaicProject& project) {
    TprojectCFG& cfg = project.cfg;
    cfg.CellWdf = cfg.CellHtf = cfg.CellWdPx = cfg.CellHtPx = s.capSize;
    cfg.CellgapwdF = s.grid.gapH;
    cfg.CellgaphtF = s.grid.gapV;
    if (s.rings) {
        cfg.ProjectPatternType = PatternTypeRings;
        cfg.BaseTileShape = s.ring.tileShape;
        cfg.Hcc = cfg.Vcc = 0;
        cfg.CircleCount = s.ring.circles;
        cfg.Rstart = s.ring.rStart;
        cfg.Rinc = s.ring.rIncrement;
        cfg.CellSpace = s.ring.tangentSpace;
        cfg.RotateStart = s.ring.rotateStartDeg * std::numbers::pi / 180;
        cfg.RotateStep = s.ring.rotateStepDeg * std::numbers::pi / 180;
        cfg.Commondivisor = s.ring.commonDivisor;
    } else {
        cfg.ProjectPatternType = PatternTypeGrid;
        cfg.Hcc = s.grid.columns;
        cfg.Vcc = s.grid.rows;
    }
    cfg.SrcColorEnhance = s.enhance;
    const TPointF size = project.GetProjectSize();
    cfg.FullWidthF = size.X;
    cfg.FullHeightF = size.Y;
    cfg.CanvasUnit = UnitPixel;
    cfg.CanvasPPI = 100;
    project.SizeUnitStr = "pixel";
    project.MainSize_Update();
    project.SizeChanged = true;
}

bool MosaicTooBig(const TprojectCFG& cfg) {
    return cfg.WidthPx > MosaicPixelLimit || cfg.HeightPx > MosaicPixelLimit;
}

bool MosaicTooSmall(const TprojectCFG& cfg) {
    return !(cfg.WidthPx >= MosaicPixelMinimum && cfg.HeightPx >= MosaicPixelMinimum);
}

namespace {

// Whole pixels of a size; a size too large for a whole number is shown as it is.
QString wholePixels(double size) {
    if (std::abs(size) < 1e15) return QString::number(static_cast<qint64>(size));
    return QString::number(size);
}

} // namespace

QString MosaicSizeText(const TprojectCFG& cfg) {
    QString text = QStringLiteral("Mosaic Size %1 x %2pixel")
                       .arg(wholePixels(cfg.WidthPx), wholePixels(cfg.HeightPx));
    if (MosaicTooBig(cfg)) text += QStringLiteral(" Too Big!");
    return text;
}
