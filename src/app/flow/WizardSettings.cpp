/*
 * Moves the wizard's values between one WizardSettings value, the setting table and the project
 * configuration. visitField maps each setting to its field and scale, so SettingValue and
 * SetSettingValue work in table units and ValidateWizardSettings can check every row against its
 * range. ApplySizeSettings writes the values into the project and refreshes its sizes, and
 * SettingsOfProject reads them back. RowsKeepingAspect reruns ApplySizeSettings once per row count
 * to measure the aspect ratio. The size text and limit checks read the pixel size the
 * configuration then holds.
 */
#include "app/flow/WizardSettings.h"

#include "base/ShortText.h"
#include "engine/MosaicProject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

// A project file is checked against the engine's copy of the wizard's limits; both must agree.
static_assert(Row(WizardSetting::CapSize).minimum == CapSizeMin);
static_assert(Row(WizardSetting::CapSize).maximum == CapSizeMax);
static_assert(Row(WizardSetting::HorizontalGap).maximum == GapMax);
static_assert(Row(WizardSetting::VerticalGap).maximum == GapMax);
static_assert(Row(WizardSetting::CircleCount).maximum == RingCountMax);

namespace {

// Calls fn with the field that holds setting and the factor from the field to the table's unit.
template <typename Settings, typename Fn>
void visitField(Settings& s, WizardSetting setting, Fn&& fn) {
    // Only DitherLevel has a factor other than 1: a stored 0.4 reads as 40, and a written 40
    // stores 0.4.
    auto& o = s.options;
    switch (setting) {
    case WizardSetting::HorizontalGap:
        return fn(s.grid.gapH, 1.0);
    case WizardSetting::VerticalGap:
        return fn(s.grid.gapV, 1.0);
    case WizardSetting::HorizontalCount:
        return fn(s.grid.columns, 1.0);
    case WizardSetting::VerticalCount:
        return fn(s.grid.rows, 1.0);
    case WizardSetting::CircleCount:
        return fn(s.ring.circles, 1.0);
    case WizardSetting::RStart:
        return fn(s.ring.rStart, 1.0);
    case WizardSetting::RIncrement:
        return fn(s.ring.rIncrement, 1.0);
    case WizardSetting::TangentSpace:
        return fn(s.ring.tangentSpace, 1.0);
    case WizardSetting::CommonDivisor:
        return fn(s.ring.commonDivisor, 1.0);
    case WizardSetting::RotateStart:
        return fn(s.ring.rotateStartDeg, 1.0);
    case WizardSetting::RotateStep:
        return fn(s.ring.rotateStepDeg, 1.0);
    case WizardSetting::CapSize:
        return fn(s.capSize, 1.0);
    case WizardSetting::Enhance:
        return fn(s.enhance, 1.0);
    case WizardSetting::DitherLevel:
        return fn(o.DitherLevel, 100.0);
    case WizardSetting::WeightLight:
        return fn(o.WeightL, 1.0);
    case WizardSetting::WeightColor:
        return fn(o.WeightC, 1.0);
    case WizardSetting::RandomLevel:
        return fn(o.RandomLevel, 1.0);
    case WizardSetting::RepeatMax:
        return fn(o.RepeatMax, 1.0);
    case WizardSetting::RepeatRadius:
        return fn(o.RepeatRadius, 1.0);
    case WizardSetting::ColorAdjust:
        return fn(o.ColorAdjust, 1.0);
    case WizardSetting::AlphaBlend:
        return fn(o.AlphaBlend, 1.0);
    }
    Q_UNREACHABLE();
}

// A scope other than Always and Rings compares false with rings, so it applies only to the grid.
bool inScope(SettingScope scope, bool rings) {
    return scope == SettingScope::Always || (scope == SettingScope::Rings) == rings;
}

// A message when the rings would need more cells than a mosaic stores.
std::optional<QString> ringCellsProblem(const RingSettings& ring) {
    // Summed in 64 bits so many rings cannot overflow an int, and a negative count adds nothing.
    // Example: rings of 200, 250 and 300 cells need 750.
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

double SettingValue(const WizardSettings& s, WizardSetting setting) {
    double value = 0;
    visitField(s, setting, [&value](const auto& field, double factor) {
        value = static_cast<double>(field) * factor;
    });
    // A scaled field (the dither level is kept as a fraction) reads back at the row's precision,
    // so that 40 % stays 40 and not 40.0000006.
    if (setting == WizardSetting::DitherLevel) {
        // With 0 decimals unit is 1 and 40.0000006 rounds to 40; with 1 decimal unit is 10.
        const double unit = std::pow(10.0, Row(setting).decimals);
        value = std::round(value * unit) / unit;
    }
    return value;
}

void SetSettingValue(WizardSettings& s, WizardSetting setting, double value) {
    visitField(s, setting, [value](auto& field, double factor) {
        using Field = std::remove_reference_t<decltype(field)>;
        // Whole-number fields truncate toward zero: 7.9 stores 7, and -0.5 stores 0.
        if constexpr (std::is_integral_v<Field>)
            field = static_cast<Field>(std::trunc(value / factor));
        else
            field = static_cast<Field>(value / factor);
    });
}

bool SettingOn(const WizardSettings& s, WizardSetting setting) {
    if (setting == WizardSetting::RepeatMax) return s.options.RepeatMaxOn;
    if (setting == WizardSetting::RepeatRadius) return s.options.RepeatRadiusOn;
    return true;
}

void SetSettingOn(WizardSettings& s, WizardSetting setting, bool on) {
    // Only RepeatMax and RepeatRadius have a flag; any other setting changes nothing.
    Q_ASSERT(Row(setting).switchable);
    if (setting == WizardSetting::RepeatMax) s.options.RepeatMaxOn = on;
    if (setting == WizardSetting::RepeatRadius) s.options.RepeatRadiusOn = on;
}

std::optional<QString> ValidateWizardSettings(const WizardSettings& s) {
    // Rows are checked in table order and the first non-empty text wins. Rows of the other layout
    // are skipped, so an out-of-range ring value does not block a grid.
    for (const WizardSettingRow& entry : WizardSettingTable) {
        if (!inScope(entry.scope, s.rings)) continue;
        if (QString problem = entry.row.problem(SettingValue(s, entry.id)); !problem.isEmpty())
            return problem;
    }
    // The ring cell total is checked only once every row is in range.
    if (s.rings) return ringCellsProblem(s.ring);
    return std::nullopt;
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
        // Degrees become radians: 90 stores pi/2, about 1.5708.
        cfg.RotateStart = s.ring.rotateStartDeg * std::numbers::pi / 180;
        cfg.RotateStep = s.ring.rotateStepDeg * std::numbers::pi / 180;
        cfg.Commondivisor = s.ring.commonDivisor;
    } else {
        cfg.ProjectPatternType = PatternTypeGrid;
        cfg.Hcc = s.grid.columns;
        cfg.Vcc = s.grid.rows;
    }
    cfg.SrcColorEnhance = s.enhance;
    // Taken after every layout field above is written; RowsKeepingAspect relies on it reflecting
    // the rows just set.
    const TPointF size = project.GetProjectSize();
    cfg.FullWidthF = size.X;
    cfg.FullHeightF = size.Y;
    cfg.CanvasUnit = UnitPixel;
    cfg.CanvasPPI = 100;
    project.SizeUnitStr = UnitText(cfg.CanvasUnit);
    cfg.CellPlanBMPsizeWD = s.cellPreviewPixels.width();
    cfg.CellPlanBMPsizeHT = s.cellPreviewPixels.height();
    project.MainSize_Update();
    project.SizeChanged = true;
}

int RowsKeepingAspect(const WizardSettings& settings, TMosaicProject& project, double width,
                      double height) {
    const SettingRow& rows = Row(WizardSetting::VerticalCount);
    // Ratios are compared as logarithms, so twice too wide scores like twice too tall. For 1600 x
    // 900, wanted is log(1.778), about 0.575, and grids of aspect 3.556 and 0.889 are both 0.693
    // away.
    const double wanted = std::log(width / height);
    WizardSettings trial = settings;
    // Forced to the grid, since only the grid uses the row count.
    trial.rings = false;
    // Kept when no distance is finite, as when height is 0 and every distance is infinite.
    int best = static_cast<int>(rows.defaultValue);
    double bestDistance = INFINITY;
    for (int count = static_cast<int>(rows.minimum); count <= static_cast<int>(rows.maximum);
         ++count) {
        trial.grid.rows = count;
        ApplySizeSettings(trial, project);
        const double distance =
            std::abs(std::log(project.cfg.FullWidthF / project.cfg.FullHeightF) - wanted);
        // Strict < keeps the first, smallest count among equal distances.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = count;
        }
    }
    return best;
}

WizardSettings SettingsOfProject(const TMosaicProject& project, const TRenderOptions& options) {
    const TprojectCFG& cfg = project.cfg;
    WizardSettings s;
    s.rings = cfg.ProjectPatternType == PatternTypeRings;
    s.grid.gapH = cfg.CellgapwdF;
    s.grid.gapV = cfg.CellgaphtF;
    // Only the chosen layout's fields are read; the other layout, the extras and the cell preview
    // size keep their defaults.
    if (s.rings) {
        s.ring.tileShape = cfg.BaseTileShape;
        s.ring.circles = cfg.CircleCount;
        s.ring.rStart = cfg.Rstart;
        s.ring.rIncrement = cfg.Rinc;
        s.ring.tangentSpace = cfg.CellSpace;
        s.ring.rotateStartDeg = cfg.RotateStart * 180 / std::numbers::pi;
        s.ring.rotateStepDeg = cfg.RotateStep * 180 / std::numbers::pi;
        s.ring.commonDivisor = cfg.Commondivisor;
    } else {
        s.grid.columns = cfg.Hcc;
        s.grid.rows = cfg.Vcc;
    }
    // Width alone, as ApplySizeSettings writes one size to both width and height.
    s.capSize = cfg.CellWdf;
    s.enhance = cfg.SrcColorEnhance;
    s.options = options;
    return s;
}

bool MosaicTooBig(const TprojectCFG& cfg) {
    return cfg.WidthPx > MosaicPixelLimit || cfg.HeightPx > MosaicPixelLimit;
}

bool MosaicTooSmall(const TprojectCFG& cfg) {
    // A negated >= so a NaN width or height counts as too small.
    return !(cfg.WidthPx >= MosaicPixelMinimum && cfg.HeightPx >= MosaicPixelMinimum);
}

namespace {

// Whole pixels of a size; a size too large for a whole number is shown as it is.
QString wholePixels(double size) {
    // Truncates toward zero within qint64's range, so 1234.9 shows 1234; larger values, infinities
    // and NaN fail the test and print as doubles.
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
