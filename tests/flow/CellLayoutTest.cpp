/*
 * Checks that CellLayoutOf, the key compared to decide whether the cells must be laid out again,
 * changes only when a setting that places cells changes. Each case applies default settings with
 * ApplySizeSettings, takes the key, makes one change, applies the settings again and compares the
 * two keys. The second test shows that ring settings move the key, that going back to the first
 * value gives the same key again, and that the project's own pattern config feeds the key without
 * any new settings being applied.
 */
#include "app/flow/CellLayout.h"

#include "app/flow/WizardSettings.h"
#include "engine/MosaicProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(CellLayout, OnlySettingsThatPlaceCellsChangeTheLayout) {
    struct Case {
        const char* name;
        std::function<void(WizardSettings&)> change;
        bool newLayout;
    };
    // Enhance and the random level only affect colour and search, while rows, gaps, cap size and
    // rings move cells, so only the last four must give a new key.
    const Case cases[] = {
        {"enhance", [](WizardSettings& s) { s.enhance = 1.9; }, false},
        {"options", [](WizardSettings& s) { s.options.RandomLevel = 40; }, false},
        {"rows", [](WizardSettings& s) { s.grid.rows = 7; }, true},
        {"horizontal gap", [](WizardSettings& s) { s.grid.gapH = 2; }, true},
        {"cap size", [](WizardSettings& s) { s.capSize = 30; }, true},
        {"rings", [](WizardSettings& s) { s.rings = true; }, true},
    };
    for (const Case& c : cases) {
        WizardSettings settings;
        // A fresh project for each case keeps the change from one case out of the next case's
        // starting key.
        auto project = std::make_unique<TMosaicProject>();
        ApplySizeSettings(settings, *project);
        const CellLayoutKey before = CellLayoutOf(*project);
        c.change(settings);
        ApplySizeSettings(settings, *project);
        // CellLayoutKey is only compared with ==, so "changed" is written as its negation.
        EXPECT_EQ(!(CellLayoutOf(*project) == before), c.newLayout) << c.name;
    }
}

TEST(CellLayout, RingSettingsAndThePatternChangeTheLayout) {
    WizardSettings settings;
    settings.rings = true;
    auto project = std::make_unique<TMosaicProject>();
    ApplySizeSettings(settings, *project);
    const CellLayoutKey before = CellLayoutOf(*project);
    settings.ring.tangentSpace = 40;
    ApplySizeSettings(settings, *project);
    EXPECT_FALSE(CellLayoutOf(*project) == before);

    // At 50 the key equals the first one again, so the key follows the current values, not the
    // fact that something was changed.
    settings.ring.tangentSpace = 50;
    ApplySizeSettings(settings, *project);
    EXPECT_TRUE(CellLayoutOf(*project) == before);
    // Hscale is set on the project directly, with no ApplySizeSettings, so the key must read the
    // pattern config itself.
    project->patterncfg.Hscale = 2;
    EXPECT_FALSE(CellLayoutOf(*project) == before);
}
