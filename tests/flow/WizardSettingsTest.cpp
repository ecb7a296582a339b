#include "app/flow/WizardSettings.h"

#include "engine/MosaicProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

TEST(WizardSettings, DefaultsAreValidAndGiveTheWizardsMosaic) {
    const WizardSettings settings;
    EXPECT_FALSE(ValidateWizardSettings(settings));
    TMosaicProject project;
    ApplySizeSettings(settings, project);
    EXPECT_EQ(project.cfg.Hcc, 60);
    EXPECT_EQ(project.cfg.Vcc, 60);
    EXPECT_DOUBLE_EQ(project.cfg.WidthPx, 3029.5);
    EXPECT_DOUBLE_EQ(project.cfg.SrcColorEnhance, 1.2);
    EXPECT_TRUE(project.SizeChanged);
    EXPECT_EQ(project.SizeUnitStr, "pixel");
    EXPECT_EQ(MosaicSizeText(project.cfg), "Mosaic Size 3029 x 3029pixel");
}

TEST(WizardSettings, SizeLimitAcceptsExactly8000) {
    TprojectCFG cfg{};
    cfg.WidthPx = 8000;
    cfg.HeightPx = 100;
    EXPECT_FALSE(MosaicTooBig(cfg));
    cfg.HeightPx = 8000.5;
    EXPECT_TRUE(MosaicTooBig(cfg));
    EXPECT_TRUE(MosaicSizeText(cfg).endsWith(" Too Big!"));
}

TEST(WizardSettings, RingsConvertDegreesAndClearTheGrid) {
    WizardSettings settings;
    settings.rings = true;
    settings.ring.rotateStartDeg = 90;
    TMosaicProject project;
    ApplySizeSettings(settings, project);
    EXPECT_EQ(project.cfg.ProjectPatternType, PatternTypeRings);
    EXPECT_EQ(project.cfg.Hcc, 0);
    EXPECT_EQ(project.cfg.BaseTileShape, 20);
    EXPECT_DOUBLE_EQ(project.cfg.RotateStart, std::numbers::pi / 2);
    EXPECT_FLOAT_EQ(project.cfg.FullWidthF, 2 * (29 * 50 + 20) + 50);
}

TEST(WizardSettings, ValuesOutsideTheRangesAreRefusedByName) {
    struct Case {
        const char* name;
        std::function<void(WizardSettings&)> change;
    };
    const Case cases[] = {
        {"Horizontal Tile Count", [](WizardSettings& s) { s.grid.columns = 101; }},
        {"Vertical Tile Count", [](WizardSettings& s) { s.grid.rows = 4; }},
        {"Cap Size", [](WizardSettings& s) { s.capSize = 0.05; }},
        {"Enhance", [](WizardSettings& s) { s.enhance = 2.5; }},
        {"Randomize Level", [](WizardSettings& s) { s.options.RandomLevel = 0; }},
        {"Alpha Blend", [](WizardSettings& s) { s.options.AlphaBlend = 0.3; }},
        {"Tangent Space",
         [](WizardSettings& s) {
             s.rings = true;
             s.ring.tangentSpace = 0;
         }},
        {"Circle Count",
         [](WizardSettings& s) {
             s.rings = true;
             s.ring.circles = 41;
         }},
    };
    for (const Case& c : cases) {
        WizardSettings settings;
        c.change(settings);
        const auto problem = ValidateWizardSettings(settings);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_TRUE(problem->startsWith(c.name)) << problem->toStdString();
    }
}

TEST(WizardSettings, RingsNeedingMoreCellsThanAMosaicStoresAreRefused) {
    const struct {
        double tangent;
        double rIncrement;
        int circles;
        bool refused;
    } cases[] = {
        {50, 50, 30, false},   {0.00000001, 50, 10, true},
        {5e-5, 400, 40, true}, {20, 50, 40, true}, // 12462 cells
        {25, 50, 40, false},                       // 9964 cells
    };
    for (const auto& c : cases) {
        WizardSettings settings;
        settings.rings = true;
        settings.ring.tangentSpace = c.tangent;
        settings.ring.rIncrement = c.rIncrement;
        settings.ring.circles = c.circles;
        const auto problem = ValidateWizardSettings(settings);
        EXPECT_EQ(problem.has_value(), c.refused) << c.tangent << " " << c.circles;
        if (problem) EXPECT_TRUE(problem->contains("10000")) << problem->toStdString();
    }
}

TEST(WizardSettings, SizesThatAreNoNumberAreShownAsSuchAndTooSmallIsTold) {
    TprojectCFG cfg{};
    cfg.WidthPx = std::numeric_limits<double>::quiet_NaN();
    cfg.HeightPx = 1e300;
    const QString text = MosaicSizeText(cfg);
    EXPECT_FALSE(text.contains("-9223372036854775808")) << text.toStdString();
    EXPECT_TRUE(text.contains("nan")) << text.toStdString();
    EXPECT_TRUE(MosaicTooSmall(cfg));
    const struct {
        double w, h;
        bool tooSmall;
    } sizes[] = {{0.5, 100, true}, {100, 1.9, true}, {2, 2, false}, {8000, 3000, false}};
    for (const auto& s : sizes) {
        cfg.WidthPx = s.w;
        cfg.HeightPx = s.h;
        EXPECT_EQ(MosaicTooSmall(cfg), s.tooSmall) << s.w << " x " << s.h;
    }
}
