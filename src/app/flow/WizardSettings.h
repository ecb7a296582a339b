#pragma once
// Everything a user sets for a new mosaic, with the wizard's defaults and ranges, and how the
// settings go into the project and the search options.

#include "app/flow/WizardSettingTable.h"
#include "base/Geometry.h"
#include "engine/ProjectTypes.h"
#include "engine/ProjectValidation.h"

#include <QSize>
#include <QString>

#include <optional>

class TMosaicProject;

// A setting's default as the table gives it.
constexpr double DefaultOf(WizardSetting setting) {
    return Row(setting).defaultValue;
}

struct GridSettings {
    int columns = int(DefaultOf(WizardSetting::HorizontalCount));
    int rows = int(DefaultOf(WizardSetting::VerticalCount));
    double gapH = DefaultOf(WizardSetting::HorizontalGap);
    double gapV = DefaultOf(WizardSetting::VerticalGap);
};

struct RingSettings {
    int circles = int(DefaultOf(WizardSetting::CircleCount));
    double rStart = DefaultOf(WizardSetting::RStart);
    double rIncrement = DefaultOf(WizardSetting::RIncrement);
    double tangentSpace = DefaultOf(WizardSetting::TangentSpace);
    int commonDivisor = int(DefaultOf(WizardSetting::CommonDivisor));
    double rotateStartDeg = DefaultOf(WizardSetting::RotateStart);
    double rotateStepDeg = DefaultOf(WizardSetting::RotateStep);
    std::int32_t tileShape = 20; // "Caps"
};

// Options beyond the "Render Option" page. All are off by default; none is stored in project files.
struct ExtraOptions {
    bool useStock = false;  // "Use my stock": the caps the user owns limit every tile's uses
    bool optimise = false;  // "Optimise": the improvement pass after the search
    bool matchLab = false;  // "Lab Match": candidates ranked in CIE L*a*b*
    bool groutAuto = false; // the grout colour that lowers the as-built score most
};

// The wizard's cell preview in logical units.
constexpr QSize CellPreviewSize{665, 406};

struct WizardSettings {
    bool rings = false; // grid built from the pattern, or concentric circles
    GridSettings grid;
    RingSettings ring;
    double capSize = DefaultOf(WizardSetting::CapSize);
    double enhance = DefaultOf(WizardSetting::Enhance);
    TRenderOptions options = DefaultRenderOptions(); // the "Render Option" page
    ExtraOptions extras;
    // The cell preview's bitmap in physical pixels, recorded in the project (CellPlanBMPsize).
    QSize cellPreviewPixels = CellPreviewSize;
};

// A setting's value in the table's unit (the dither level in percent); whole-number settings
// take the whole part of value, as the wizard reads its spin boxes.
double SettingValue(const WizardSettings& settings, WizardSetting setting);
void SetSettingValue(WizardSettings& settings, WizardSetting setting, double value);
// The check box of a switchable setting ("Limit Max tile count", "Limit Repeat Radius").
bool SettingOn(const WizardSettings& settings, WizardSetting setting);
void SetSettingOn(WizardSettings& settings, WizardSetting setting, bool on);

// A message naming the first setting of the chosen layout that lies outside its range, or nothing
// when all are in range.
std::optional<QString> ValidateWizardSettings(const WizardSettings& settings);

// Copies the size settings into the project and derives the sizes (pixel unit at 100 pixels per
// inch), as the wizard's size update does; the project's layout is marked as changed.
void ApplySizeSettings(const WizardSettings& settings, TMosaicProject& project);

// The Vertical Tile Count whose grid, with the other settings and the project's pattern, comes
// closest to the aspect ratio width : height (the first of equals). The project's sizes are those
// of the last count tried; apply the settings again afterwards.
int RowsKeepingAspect(const WizardSettings& settings, TMosaicProject& project, double width,
                      double height);

// The settings a project was made with: the inverse of ApplySizeSettings, with options, so the
// wizard can show a loaded project. The cell preview size is not the project's but the wizard's.
WizardSettings SettingsOfProject(const TMosaicProject& project, const TRenderOptions& options);

// "Mosaic Size W x Hpixel", with " Too Big!" beyond the limit.
QString MosaicSizeText(const TprojectCFG& cfg);
bool MosaicTooBig(const TprojectCFG& cfg);
// Too small for the working picture at half the size to keep a pixel (or no size at all).
bool MosaicTooSmall(const TprojectCFG& cfg);
