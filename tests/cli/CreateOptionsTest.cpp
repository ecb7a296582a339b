/*
 * Tests ParseCreateArguments, which returns a variant holding a CreateRequest, a QString naming a
 * problem, or a HelpRequest with usage text. Two helpers unwrap that variant: parsed turns any
 * problem into a test failure, and problemOf returns only the problem text. The tests cover the
 * default settings, that each option lands on its own field, the rings option set, grid sizes
 * given without rows, refusal of bad values with a message naming the option or the setting's
 * caption, and help text that covers every WizardSettingTable row.
 */
#include "app/cli/CreateOptions.h"

#include <gtest/gtest.h>

namespace {

// ADD_FAILURE records the problem but lets the test carry on, so the field checks still run
// against a value-initialized CreateRequest. A HelpRequest result also falls back to that empty
// request, and it raises no failure.
CreateRequest parsed(const QStringList& arguments) {
    const CreateParse result = ParseCreateArguments(arguments);
    if (const auto* problem = std::get_if<QString>(&result))
        ADD_FAILURE() << problem->toStdString();
    return std::holds_alternative<CreateRequest>(result) ? std::get<CreateRequest>(result)
                                                         : CreateRequest{};
}

// Returns an empty string when parsing succeeds or asks for help, so a contains() check on the
// result fails cleanly instead of throwing from std::get.
QString problemOf(const QStringList& arguments) {
    const CreateParse result = ParseCreateArguments(arguments);
    return std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString();
}

} // namespace

// Only the picture and --out are given, so every field below must hold its built-in value.
TEST(CreateOptions, DefaultsAreTheWizards) {
    const CreateRequest r = parsed({"pic.jpg", "--out", "dir"});
    EXPECT_EQ(r.picture, "pic.jpg");
    EXPECT_EQ(r.outFolder, "dir");
    EXPECT_FALSE(r.settings.rings);
    EXPECT_EQ(r.settings.grid.columns, 60);
    EXPECT_EQ(r.settings.grid.rows, 60);
    EXPECT_DOUBLE_EQ(r.settings.capSize, 50);
    EXPECT_DOUBLE_EQ(r.settings.grid.gapH, 0.5);
    EXPECT_DOUBLE_EQ(r.settings.enhance, 1.2);
    EXPECT_FALSE(r.crop);
    EXPECT_FALSE(r.seed);
    // No --grid was given, so the rows are left to follow the picture's aspect rather than the
    // fixed 60.
    EXPECT_TRUE(r.rowsFromAspect) << "the default grid keeps the picture's aspect";
    EXPECT_FALSE(r.force);
    EXPECT_FALSE(r.quiet);
    const TRenderOptions defaults = DefaultRenderOptions();
    // A bytewise comparison checks every render option at once, whatever fields TRenderOptions
    // holds.
    EXPECT_EQ(std::memcmp(&r.settings.options, &defaults, sizeof defaults), 0);
}

// Each option appears once, with a value that differs from its default, so a value that never
// reaches its field shows up as a default.
TEST(CreateOptions, EveryOptionReachesItsSetting) {
    const CreateRequest r = parsed({"pic.jpg",
                                    "--out",
                                    "dir",
                                    "--grid",
                                    "12x7",
                                    "--cap-size",
                                    "32",
                                    "--gap",
                                    "1,2.5",
                                    "--enhance",
                                    "1.5",
                                    "--crop",
                                    "1,2,300,200",
                                    "--order",
                                    "scanline",
                                    "--dither",
                                    "off",
                                    "--dither-level",
                                    "40",
                                    "--match",
                                    "rgb",
                                    "--weight-light",
                                    "2",
                                    "--weight-color",
                                    "3",
                                    "--random-level",
                                    "1",
                                    "--use-all",
                                    "--repeat-max",
                                    "off",
                                    "--repeat-radius",
                                    "3",
                                    "--color-adjust",
                                    "0.2",
                                    "--alpha-blend",
                                    "0.05",
                                    "--background",
                                    "picture",
                                    "--grout-color",
                                    "#102030",
                                    "--seed",
                                    "77",
                                    "--library",
                                    "Caps",
                                    "--pattern",
                                    "20_Ellipse.pat",
                                    "--force",
                                    "-q"});
    const WizardSettings& s = r.settings;
    const TRenderOptions& o = s.options;
    EXPECT_EQ(s.grid.columns, 12);
    EXPECT_EQ(s.grid.rows, 7);
    // An explicit row count in "12x7" clears rowsFromAspect.
    EXPECT_FALSE(r.rowsFromAspect);
    EXPECT_TRUE(r.force);
    EXPECT_TRUE(r.quiet);
    EXPECT_DOUBLE_EQ(s.capSize, 32);
    // "--gap 1,2.5" splits on the comma: the first number goes to gapH and the second to gapV.
    EXPECT_DOUBLE_EQ(s.grid.gapH, 1);
    EXPECT_DOUBLE_EQ(s.grid.gapV, 2.5);
    EXPECT_DOUBLE_EQ(s.enhance, 1.5);
    ASSERT_TRUE(r.crop);
    // Only the third number of "1,2,300,200" is checked, and it lands in Right.
    EXPECT_FLOAT_EQ(r.crop->Right, 300);
    EXPECT_TRUE(o.ScanlineSearch);
    EXPECT_FALSE(o.DitherOn);
    // The dither level is taken as a percentage: 40 becomes 0.4f, and 101 is refused further down.
    EXPECT_FLOAT_EQ(o.DitherLevel, 0.4f);
    EXPECT_TRUE(o.RgbMatch);
    EXPECT_FLOAT_EQ(o.WeightL, 2);
    EXPECT_FLOAT_EQ(o.WeightC, 3);
    EXPECT_EQ(o.RandomLevel, 1);
    EXPECT_TRUE(o.UseAll);
    EXPECT_FALSE(o.RepeatMaxOn);
    // Giving --repeat-radius also switches RepeatRadiusOn on, while "--repeat-max off" clears
    // RepeatMaxOn.
    EXPECT_TRUE(o.RepeatRadiusOn);
    EXPECT_EQ(o.RepeatRadius, 3);
    EXPECT_DOUBLE_EQ(o.ColorAdjust, 0.2);
    EXPECT_DOUBLE_EQ(o.AlphaBlend, 0.05);
    EXPECT_TRUE(o.MainImageBackground);
    // "#102030" supplies the three colour bytes and the parser adds a full 0xFF alpha byte above
    // them.
    EXPECT_EQ(o.GroutColor, 0xFF102030u);
    EXPECT_EQ(r.seed, 77u);
    EXPECT_EQ(r.library, "Caps");
    EXPECT_EQ(r.pattern, "20_Ellipse.pat");
}

// With --rings the ring fields are filled and rowsFromAspect stays false. A divisor of 0 is
// accepted.
TEST(CreateOptions, RingsTakeTheirOwnOptions) {
    const CreateRequest r = parsed(
        {"p.png", "--out", "d", "--rings", "--circles", "12", "--r-start", "10", "--r-inc", "40",
         "--tangent", "35", "--divisor", "0", "--rotate-start", "90", "--rotate-step", "7.5"});
    EXPECT_TRUE(r.settings.rings);
    EXPECT_EQ(r.settings.ring.circles, 12);
    EXPECT_DOUBLE_EQ(r.settings.ring.rStart, 10);
    EXPECT_DOUBLE_EQ(r.settings.ring.rIncrement, 40);
    EXPECT_DOUBLE_EQ(r.settings.ring.tangentSpace, 35);
    EXPECT_EQ(r.settings.ring.commonDivisor, 0);
    EXPECT_DOUBLE_EQ(r.settings.ring.rotateStartDeg, 90);
    EXPECT_DOUBLE_EQ(r.settings.ring.rotateStepDeg, 7.5);
    EXPECT_FALSE(r.rowsFromAspect);
}

// "40x", "40X" and a bare "40" all set 40 columns and leave the rows to the aspect. "4x" is well
// formed but out of range, so its message names the caption. "x40" is malformed, so its message
// names --grid.
TEST(CreateOptions, GridWithoutRowsLeavesThemToTheAspect) {
    for (const char* grid : {"40x", "40X", "40"}) {
        const CreateRequest r = parsed({"p.png", "--out", "d", "--grid", grid});
        EXPECT_EQ(r.settings.grid.columns, 40) << grid;
        EXPECT_TRUE(r.rowsFromAspect) << grid;
    }
    EXPECT_TRUE(
        problemOf({"p.png", "--out", "d", "--grid", "4x"}).contains("Horizontal Tile Count"));
    EXPECT_TRUE(problemOf({"p.png", "--out", "d", "--grid", "x40"}).contains("--grid"));
}

// Each case is appended after a valid picture and --out. Malformed text must name the option, and
// an out-of-range number must name the setting's caption, which shows it was refused rather than
// clamped.
TEST(CreateOptions, BadValuesAreRefusedNotClamped) {
    struct Case {
        QStringList extra;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--grid", "101x5"}, "Horizontal Tile Count"},
        {{"--grid", "ten"}, "--grid"},
        {{"--cap-size", "500"}, "Cap Size"},
        {{"--gap", "1,2,3"}, "--gap"},
        {{"--enhance", "x"}, "--enhance"},
        {{"--dither-level", "101"}, "--dither-level"},
        {{"--order", "sideways"}, "--order"},
        {{"--random-level", "0"}, "Randomize Level"},
        {{"--repeat-max", "0"}, "Limit Max tile count"},
        {{"--alpha-blend", "0.5"}, "Alpha Blend"},
        {{"--grout-color", "grey"}, "--grout-color"},
        {{"--crop", "1,2,3"}, "--crop"},
        {{"--rings", "--tangent", "0"}, "Tangent Space"},
        {{"--seed", "-4"}, "--seed"},
        {{"--frobnicate"}, "Unknown option '--frobnicate'"},
        {{"-frob"}, "Unknown option '-f'"},
        {{"--rotate-step", "400"}, "Rotate Step"},
        {{"--repeat-radius", "1.5"}, "--repeat-radius"},
        {{"--circles", "9"}, "Circle Count"},
        {{"--out"}, "--out"},
    };
    for (const Case& c : cases) {
        const QString problem = problemOf(QStringList{"p.png", "--out", "d"} + c.extra);
        EXPECT_TRUE(problem.contains(QLatin1String(c.mentions)))
            << c.extra.join(' ').toStdString() << " -> " << problem.toStdString();
    }
    // Without --out the problem names --out. Without a picture the test only requires some
    // problem.
    EXPECT_TRUE(problemOf({"p.png"}).contains("--out"));
    EXPECT_FALSE(problemOf({"--out", "d"}).isEmpty());
}

// "--help" alone must yield a HelpRequest, not a request or a problem.
TEST(CreateOptions, HelpListsEveryOptionWithTheTablesRangesAndDefaults) {
    const CreateParse result = ParseCreateArguments({"--help"});
    ASSERT_TRUE(std::holds_alternative<HelpRequest>(result));
    const QString help = std::get<HelpRequest>(result).text;
    EXPECT_TRUE(help.startsWith("Usage: verlanto create [options] picture")) << help.toStdString();
    for (const char* option : {"--library", "--pattern", "--grid", "--rings", "--gap", "--crop",
                               "--order", "--dither", "--match", "--use-all", "--background",
                               "--grout-color", "--seed", "--force", "--quiet", "-q", "--out"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // Help texts may be wrapped: compare with the white space folded.
    const QString folded = help.simplified();
    // Every table row's caption and range text must appear in the help. Rows that carry an option
    // name must also list "--name" and its "(default X)" text.
    for (const WizardSettingRow& entry : WizardSettingTable) {
        const SettingRow& row = entry.row;
        EXPECT_TRUE(folded.contains(QLatin1String(row.caption))) << row.caption;
        EXPECT_TRUE(folded.contains(row.rangeText())) << row.caption;
        if (row.option) {
            EXPECT_TRUE(help.contains(QStringLiteral("--") + QLatin1String(row.option)))
                << row.option;
            EXPECT_TRUE(folded.contains(QStringLiteral("(default %1)").arg(row.defaultText())))
                << row.option;
        }
    }
    // This default is checked as literal text, apart from the table loop above.
    EXPECT_TRUE(folded.contains("(default 0.795)"));
}
