/*
 * Holds every wizard setting's caption, range, default, step and unit in one table, indexed by the
 * WizardSetting enum. Row() looks up an entry by the enum's value. That lookup is only valid
 * because the static_asserts prove each entry sits at its enum's index and the count matches. The
 * scope says which layout's checks include a setting. Grid-only rows have no command-line option.
 */
#pragma once
// The numbers of the wizard in one table: caption, range, default and unit of every setting.
// The checks, the command-line options with their help and the wizard's spin boxes all read it.

#include "base/SettingRow.h"

#include <array>
#include <cstddef>

enum class WizardSetting {
    // The two gap sizes and two counts that follow are grid-only and have a null option name, so
    // they have no command-line option of their own.
    HorizontalGap,
    VerticalGap,
    HorizontalCount,
    VerticalCount,
    // From here through RotateStep the settings are checked only for the ring layout.
    CircleCount,
    RStart,
    RIncrement,
    // The minimum of 0 is excluded for this setting, so a tangent space must be above zero.
    TangentSpace,
    CommonDivisor,
    RotateStart,
    RotateStep,
    // From CapSize on, every setting is checked in both layouts.
    CapSize,
    Enhance,
    DitherLevel,
    // This weight and WeightColor share the DefaultMatchWeight default.
    WeightLight,
    WeightColor,
    RandomLevel,
    // Can be switched off, and starts switched on; RepeatRadius starts off.
    RepeatMax,
    RepeatRadius,
    ColorAdjust,
    // Must stay last: the count assertion measures the table against AlphaBlend + 1.
    AlphaBlend,
};

// Which layout a setting belongs to: it is checked only while that layout is chosen.
enum class SettingScope { Always, Grid, Rings };

// Pairs a setting's enum value and scope with its shared SettingRow data.
struct WizardSettingRow {
    WizardSetting id;
    SettingScope scope;
    SettingRow row;
};

// The default weight of the light and colour factors, as the "Render Option" page starts.
inline constexpr double DefaultMatchWeight = 0.795081973075867;

// clang-format off
inline constexpr WizardSettingRow WizardSettingTable[] = {
    {WizardSetting::HorizontalGap, SettingScope::Grid,
     {.option = nullptr, .caption = "Horizontal Gap size", .minimum = 0, .maximum = 100,
      .defaultValue = 0.5, .decimals = 2, .step = 0.5, .unit = "pixel"}},
    {WizardSetting::VerticalGap, SettingScope::Grid,
     {.option = nullptr, .caption = "Vertical Gap Size", .minimum = 0, .maximum = 100,
      .defaultValue = 0.5, .decimals = 2, .step = 0.5, .unit = "pixel"}},
    {WizardSetting::HorizontalCount, SettingScope::Grid,
     {.option = nullptr, .caption = "Horizontal Tile Count", .minimum = 5, .maximum = 100,
      .defaultValue = 60}},
    {WizardSetting::VerticalCount, SettingScope::Grid,
     {.option = nullptr, .caption = "Vertical Tile Count", .minimum = 5, .maximum = 100,
      .defaultValue = 60}},
    {WizardSetting::CircleCount, SettingScope::Rings,
     {.option = "circles", .caption = "Circle Count", .minimum = 10, .maximum = 40,
      .defaultValue = 30}},
    {WizardSetting::RStart, SettingScope::Rings,
     {.option = "r-start", .caption = "R Start (pixel)", .minimum = 0, .maximum = 100,
      .defaultValue = 20, .decimals = 2, .unit = "pixel"}},
    {WizardSetting::RIncrement, SettingScope::Rings,
     {.option = "r-inc", .caption = "R Increment (pixel)", .minimum = 0, .maximum = 400,
      .defaultValue = 50, .decimals = 2, .unit = "pixel"}},
    {WizardSetting::TangentSpace, SettingScope::Rings,
     {.option = "tangent", .caption = "Tangent Space (pixel)", .minimum = 0, .maximum = 400,
      .defaultValue = 50, .decimals = 2, .unit = "pixel", .minimumExcluded = true}},
    {WizardSetting::CommonDivisor, SettingScope::Rings,
     {.option = "divisor", .caption = "Common Divisor", .minimum = 0, .maximum = 100,
      .defaultValue = 2}},
    {WizardSetting::RotateStart, SettingScope::Rings,
     {.option = "rotate-start", .caption = "Rotate Start at (degree)", .minimum = 0,
      .maximum = 360, .defaultValue = 0, .decimals = 2, .unit = "degree"}},
    {WizardSetting::RotateStep, SettingScope::Rings,
     {.option = "rotate-step", .caption = "Rotate Step (degree)", .minimum = 0, .maximum = 360,
      .defaultValue = 0, .decimals = 2, .unit = "degree"}},
    {WizardSetting::CapSize, SettingScope::Always,
     {.option = "cap-size", .caption = "Cap Size (Pixel)", .minimum = 0.1, .maximum = 400,
      .defaultValue = 50, .decimals = 2, .unit = "pixel"}},
    {WizardSetting::Enhance, SettingScope::Always,
     {.option = "enhance", .caption = "Enhance", .minimum = 1, .maximum = 2,
      .defaultValue = 1.2, .decimals = 2, .step = 0.1}},
    {WizardSetting::DitherLevel, SettingScope::Always,
     {.option = "dither-level", .caption = "Dither level", .minimum = 0, .maximum = 100,
      .defaultValue = 100, .unit = "%"}},
    {WizardSetting::WeightLight, SettingScope::Always,
     {.option = "weight-light", .caption = "Weight of Light Factor", .minimum = 0.5,
      .maximum = 5, .defaultValue = DefaultMatchWeight, .decimals = 3, .step = 0.1}},
    {WizardSetting::WeightColor, SettingScope::Always,
     {.option = "weight-color", .caption = "Weight of Color Factor", .minimum = 0.5,
      .maximum = 5, .defaultValue = DefaultMatchWeight, .decimals = 3, .step = 0.1}},
    {WizardSetting::RandomLevel, SettingScope::Always,
     {.option = "random-level", .caption = "Randomize Level", .minimum = 1, .maximum = 100,
      .defaultValue = 10}},
    {WizardSetting::RepeatMax, SettingScope::Always,
     {.option = "repeat-max", .caption = "Limit Max tile count", .minimum = 1,
      .maximum = 100000, .defaultValue = 500, .unit = "uses of a tile", .switchable = true}},
    {WizardSetting::RepeatRadius, SettingScope::Always,
     {.option = "repeat-radius", .caption = "Limit Repeat Radius", .minimum = 0, .maximum = 100,
      .defaultValue = 1, .unit = "cells", .switchable = true, .defaultOn = false}},
    {WizardSetting::ColorAdjust, SettingScope::Always,
     {.option = "color-adjust", .caption = "Color Enhance", .minimum = 0.01, .maximum = 0.25,
      .defaultValue = 0.17, .decimals = 2, .step = 0.01}},
    {WizardSetting::AlphaBlend, SettingScope::Always,
     {.option = "alpha-blend", .caption = "Alpha Blend", .minimum = 0.01, .maximum = 0.25,
      .defaultValue = 0.17, .decimals = 2, .step = 0.01}},
};
// clang-format on

inline constexpr std::size_t WizardSettingCount = std::size(WizardSettingTable);

// The table lists every setting once, in the order of WizardSetting.
static_assert(WizardSettingCount == static_cast<std::size_t>(WizardSetting::AlphaBlend) + 1);
// Checked at compile time: each entry's id equals its position, so reordering the enum or the
// table without the other fails the build.
static_assert([] {
    for (std::size_t i = 0; i < WizardSettingCount; ++i)
        if (static_cast<std::size_t>(WizardSettingTable[i].id) != i) return false;
    return true;
}());

// Indexes directly by the enum's value, which the assertions above guarantee is the matching row.
constexpr const SettingRow& Row(WizardSetting setting) {
    return WizardSettingTable[static_cast<std::size_t>(setting)].row;
}
