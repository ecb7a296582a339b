#include "app/flow/WizardSettings.h"

#include "base/ShortText.h"
#include "engine/MosaicProject.h"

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
    } else {
        check(outside("Horizontal Tile Count", s.grid.columns, 5, 100));
        check(outside("Vertical Tile Count", s.grid.rows, 5, 100));
        check(outside("Horizontal Gap size", s.grid.gapH, 0.0, 100.0));
        check(outside("Vertical Gap Size", s.grid.gapV, 0.0, 100.0));
    }
    check(outside("Cap Size", s.capSize, 0.1, 400.0));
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

QString MosaicSizeText(const TprojectCFG& cfg) {
    QString text = QStringLiteral("Mosaic Size %1 x %2pixel")
                       .arg(static_cast<qint64>(cfg.WidthPx))
                       .arg(static_cast<qint64>(cfg.HeightPx));
    if (MosaicTooBig(cfg)) text += QStringLiteral(" Too Big!");
    return text;
}
