/*
 * Tests the wizard's settings: defaults, validation, and how ApplySizeSettings turns a grid or
 * ring layout into the project's configuration and size texts. Validation returns an optional
 * problem text that starts with the caption of the first setting out of range. WizardSettingTable
 * gives each setting a row with range, default and decimals, and SettingValue and SetSettingValue
 * reach the field behind each row. The table also drives the wizard's spin boxes.
 * RowsKeepingAspect picks the row count whose proportions come closest to a picture.
 */
#include "app/flow/WizardSettings.h"

#include "engine/MosaicProject.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

TEST(WizardSettings, DefaultsAreValidAndGiveTheWizardsMosaic) {
    const WizardSettings settings;
    // An empty optional from ValidateWizardSettings means no problem was found.
    EXPECT_FALSE(ValidateWizardSettings(settings));
    TMosaicProject project;
    ApplySizeSettings(settings, project);
    EXPECT_EQ(project.cfg.Hcc, 60);
    EXPECT_EQ(project.cfg.Vcc, 60);
    // 60 caps of 50 with 59 gaps of 0.5 give 3029.5; the size text cuts this to 3029.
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
    // 8000 itself is within the limit, while 8000.5 on either side is over it and adds " Too Big!"
    // to the size text.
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
    // A ring layout leaves the grid column count at 0.
    EXPECT_EQ(project.cfg.Hcc, 0);
    EXPECT_EQ(project.cfg.BaseTileShape, 20);
    // The start rotation is given in degrees and stored in radians: 90 becomes pi / 2.
    EXPECT_DOUBLE_EQ(project.cfg.RotateStart, std::numbers::pi / 2);
    EXPECT_FLOAT_EQ(project.cfg.FullWidthF, 2 * (29 * 50 + 20) + 50);
}

TEST(WizardSettings, ValuesOutsideTheRangesAreRefusedByName) {
    struct Case {
        const char* name;
        std::function<void(WizardSettings&)> change;
    };
    // Each case pushes one field just past its range, for example 101 columns or 4 rows, where the
    // range is 5 to 100. The ring cases switch rings on, because ring settings are not checked for
    // a grid layout.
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
        if (problem) {
            EXPECT_TRUE(problem->contains("10000")) << problem->toStdString();
        }
    }
}

TEST(WizardSettings, SizesThatAreNoNumberAreShownAsSuchAndTooSmallIsTold) {
    TprojectCFG cfg{};
    // A NaN width must be shown as "nan", not as the lowest 64-bit integer, and it counts as too
    // small.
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

TEST(WizardSettingTable, DefaultsAreThoseOfTheSettingsAndTheRenderOptions) {
    const WizardSettings settings;
    const TRenderOptions options = DefaultRenderOptions();
    // memcmp requires every byte of the settings' options to match the render defaults.
    EXPECT_EQ(std::memcmp(&settings.options, &options, sizeof options), 0);
    for (const WizardSettingRow& entry : WizardSettingTable) {
        const SettingRow& row = entry.row;
        // The weights are kept as 32-bit floats.
        EXPECT_FLOAT_EQ(float(SettingValue(settings, entry.id)), float(row.defaultValue))
            << row.caption;
        // A row that cannot be switched is always on; a switchable row starts as its defaultOn
        // says.
        EXPECT_EQ(SettingOn(settings, entry.id), !row.switchable || row.defaultOn) << row.caption;
        EXPECT_TRUE(row.accepts(row.defaultValue)) << row.caption;
        EXPECT_LT(row.minimum, row.maximum) << row.caption;
    }
}

namespace {

// Settings of the layout scope belongs to. Rings start at radius 0 and do not grow: they hold no
// cells, so that a ring setting at the end of its range is not refused for the cells it would
// need together with the others (a tangent space of 0.01 at the default radii would).
WizardSettings settingsOf(SettingScope scope) {
    WizardSettings settings;
    settings.rings = scope == SettingScope::Rings;
    if (settings.rings) {
        settings.ring.circles = 10;
        settings.ring.rStart = 0;
        settings.ring.rIncrement = 0;
    }
    return settings;
}

} // namespace

TEST(WizardSettingTable, EveryRowReachesItsFieldAndItsRangeIsChecked) {
    for (const WizardSettingRow& entry : WizardSettingTable) {
        const SettingRow& row = entry.row;
        WizardSettings settings = settingsOf(entry.scope);
        // lowestValue is the smallest accepted value, which is above minimum when the minimum
        // itself is excluded. Both ends must be stored, read back exactly and validated.
        for (const double value : {row.lowestValue(), row.maximum}) {
            SetSettingValue(settings, entry.id, value);
            EXPECT_DOUBLE_EQ(SettingValue(settings, entry.id), value) << row.caption;
            EXPECT_FALSE(ValidateWizardSettings(settings)) << row.caption << " " << value;
        }
        // One step past a range is 1 for whole numbers and otherwise one unit of the last decimal,
        // for example 0.01 for two decimals. An excluded minimum is itself the first value below
        // the range.
        const double step = row.decimals == 0 ? 1 : std::pow(10.0, -row.decimals);
        for (const double outside :
             {row.maximum + step, row.minimumExcluded ? row.minimum : row.minimum - step}) {
            WizardSettings wrong = settings;
            SetSettingValue(wrong, entry.id, outside);
            const auto problem = ValidateWizardSettings(wrong);
            ASSERT_TRUE(problem) << row.caption << " " << outside;
            EXPECT_TRUE(problem->startsWith(QLatin1String(row.caption))) << problem->toStdString();
            // A setting of the other layout is not checked.
            if (entry.scope != SettingScope::Always) {
                // Flipping the layout leaves the wrong value in a setting of the other layout,
                // which validation then ignores.
                wrong.rings = !wrong.rings;
                EXPECT_FALSE(ValidateWizardSettings(wrong)) << row.caption;
            }
        }
    }
}

TEST(WizardSettingTable, WholeNumberSettingsTakeTheWholePartAsTheWizardDoes) {
    WizardSettings settings;
    // 12.9 circles are stored as 12, so the whole part is kept rather than rounded. A dither level
    // of 40 is stored as 0.4 and read back as 40.
    SetSettingValue(settings, WizardSetting::CircleCount, 12.9);
    SetSettingValue(settings, WizardSetting::DitherLevel, 40);
    EXPECT_EQ(settings.ring.circles, 12);
    EXPECT_FLOAT_EQ(settings.options.DitherLevel, 0.4f);
    EXPECT_DOUBLE_EQ(SettingValue(settings, WizardSetting::DitherLevel), 40);
    // Switchable rows map to the options' On flags, such as RepeatRadiusOn and RepeatMaxOn.
    SetSettingOn(settings, WizardSetting::RepeatRadius, true);
    SetSettingOn(settings, WizardSetting::RepeatMax, false);
    EXPECT_TRUE(settings.options.RepeatRadiusOn);
    EXPECT_FALSE(settings.options.RepeatMaxOn);
}

TEST(WizardSettingTable, RowsDescribeThemselvesForHelpAndMessages) {
    const SettingRow& capSize = Row(WizardSetting::CapSize);
    EXPECT_EQ(capSize.rangeText(), "0.1 to 400");
    EXPECT_EQ(capSize.defaultText(), "50");
    // The upper bound is inclusive: 400 gives an empty problem, and 500 names the range and the
    // value received.
    EXPECT_EQ(capSize.problem(500), "Cap Size (Pixel) must lie between 0.1 and 400 (got 500).");
    EXPECT_TRUE(capSize.problem(400).isEmpty());
    EXPECT_EQ(Row(WizardSetting::WeightLight).defaultText(), "0.795");
    EXPECT_EQ(Row(WizardSetting::RepeatRadius).defaultText(), "off");
    // An excluded minimum is written as "above 0" in the range text.
    EXPECT_EQ(Row(WizardSetting::TangentSpace).rangeText(), "above 0 to 400");
    EXPECT_EQ(Row(WizardSetting::CircleCount).problem(12.5),
              "Circle Count must be a whole number (got 12.5).");
    EXPECT_FALSE(Row(WizardSetting::CapSize).accepts(std::nan("")));
}

TEST(WizardSettingTable, ConfiguresTheSpinBoxesOfTheWizard) {
    int argc = 1;
    char name[] = "test_flow";
    char* argv[] = {name, nullptr};
    // The offscreen platform is used unless one is already set, so the widgets can be created
    // without a display. The QApplication must exist before any widget is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QDoubleSpinBox capSize;
    ConfigureSpinBox(capSize, Row(WizardSetting::CapSize));
    EXPECT_DOUBLE_EQ(capSize.minimum(), 0.1);
    EXPECT_DOUBLE_EQ(capSize.maximum(), 400);
    EXPECT_DOUBLE_EQ(capSize.value(), 50);
    EXPECT_EQ(capSize.decimals(), Row(WizardSetting::CapSize).decimals);

    QDoubleSpinBox tangent;
    ConfigureSpinBox(tangent, Row(WizardSetting::TangentSpace));
    // The tangent box's minimum is above 0, so setValue(0) is clamped up to a value that
    // validates.
    EXPECT_GT(tangent.minimum(), 0) << "a tangent space of 0 cannot be chosen";
    tangent.setValue(0);
    EXPECT_FALSE(ValidateWizardSettings([&] {
        WizardSettings s = settingsOf(SettingScope::Rings);
        SetSettingValue(s, WizardSetting::TangentSpace, tangent.value());
        return s;
    }()));

    QSpinBox columns;
    ConfigureSpinBox(columns, Row(WizardSetting::HorizontalCount));
    EXPECT_EQ(columns.minimum(), 5);
    EXPECT_EQ(columns.maximum(), 100);
    EXPECT_EQ(columns.value(), 60);
    // The column box clamps 500 down to its maximum of 100.
    columns.setValue(500);
    EXPECT_EQ(columns.value(), 100);
}

TEST(WizardSettings, RowsKeepingAspectComeClosestToThePicture) {
    TMosaicProject project;
    WizardSettings settings;
    settings.grid.columns = 40;
    // The distance is |log(mosaic ratio / wanted ratio)|, so being twice too wide counts the same
    // as being twice too tall.
    const auto aspectDistance = [&](int rows, double wanted) {
        WizardSettings s = settings;
        s.grid.rows = rows;
        ApplySizeSettings(s, project);
        return std::abs(std::log(project.cfg.FullWidthF / project.cfg.FullHeightF / wanted));
    };
    for (const auto& [width, height] : {std::pair{1600.0, 900.0}, std::pair{600.0, 800.0},
                                        std::pair{1000.0, 1000.0}, std::pair{100.0, 2000.0}}) {
        // With 40 columns fixed, the chosen row count must lie within 5 to 100 and be no worse
        // than any other count in that range, for wide, tall, square and very tall pictures alike.
        const int rows = RowsKeepingAspect(settings, project, width, height);
        EXPECT_GE(rows, 5);
        EXPECT_LE(rows, 100);
        const double wanted = width / height;
        for (int other = 5; other <= 100; ++other)
            EXPECT_LE(aspectDistance(rows, wanted), aspectDistance(other, wanted))
                << width << "x" << height << ": " << rows << " against " << other;
    }
}
