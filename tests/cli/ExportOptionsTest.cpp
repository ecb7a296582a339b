/*
 * Checks that the export command's options, once added to a QCommandLineParser by AddExportOptions
 * and turned into a request by ReadExportRequest, give the expected ExportRequest or an error
 * text. The helper read runs both steps on one parser and returns either the request or the text
 * that explains the problem. The helper request expects a request and turns any error text into a
 * non-fatal test failure. The tests cover the defaults, one run that sets every option, and a
 * table of bad inputs whose error text must name the option at fault.
 */
#include "app/cli/ExportOptions.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

namespace {

std::variant<ExportRequest, QString> read(const QStringList& arguments) {
    QCommandLineParser parser;
    AddExportOptions(parser);
    // QCommandLineParser skips the first element as the program name, so the single string
    // "verlanto export" stands in that slot and every element of arguments is parsed; a parse
    // failure returns the parser's own error text.
    if (!parser.parse(QStringList{"verlanto export"} + arguments)) return parser.errorText();
    return ReadExportRequest(parser);
}

// Records an unexpected problem as a non-fatal failure with its text and returns a default
// ExportRequest, so the test keeps running and its checks fail visibly instead of crashing on
// std::get.
ExportRequest request(const QStringList& arguments) {
    const auto result = read(arguments);
    if (const auto* problem = std::get_if<QString>(&result))
        ADD_FAILURE() << problem->toStdString();
    return std::holds_alternative<ExportRequest>(result) ? std::get<ExportRequest>(result)
                                                         : ExportRequest{};
}

} // namespace

TEST(ExportOptions, DefaultsAreTheWindows) {
    const ExportRequest r = request({"p/Mosaic.Prj", "workplan", "--out", "pages"});
    EXPECT_EQ(r.project, "p/Mosaic.Prj");
    EXPECT_EQ(r.kind, ExportKind::WorkPlan);
    EXPECT_EQ(r.out, "pages");
    EXPECT_EQ(r.plan.pagesH, 3);
    EXPECT_EQ(r.plan.pagesV, 3);
    EXPECT_EQ(r.plan.pagePixels, 1000);
    EXPECT_EQ(r.plan.fontSize, 18);
    EXPECT_TRUE(r.plan.fillTileColor);
    EXPECT_FALSE(r.page);
    EXPECT_EQ(r.robot.tilesAcross, 10);
    EXPECT_EQ(r.robot.tilesDown, 10);
    EXPECT_EQ(r.cards.indicatorCount, 2);
    EXPECT_EQ(r.cards.indicatorRadius, 50);
    EXPECT_EQ(r.cards.indicatorLineSize, 5);
    EXPECT_EQ(r.cards.indicatorColor, 0xFF00FF00u);
    EXPECT_TRUE(r.feederFile.isEmpty());
    EXPECT_FALSE(r.seed);
    // The cards kind needs no --out, so out stays empty when it is left out.
    EXPECT_TRUE(request({"p", "cards"}).out.isEmpty()) << "cards go to the project by default";
}

TEST(ExportOptions, EveryOptionReachesItsSetting) {
    const ExportRequest r = request({"p",
                                     "robot",
                                     "--out",
                                     "o",
                                     "--pages",
                                     "4x2",
                                     "--page-size",
                                     "4000",
                                     "--id-text-size",
                                     "30",
                                     "--outline",
                                     "--page",
                                     "3,1",
                                     "--tiles-per-page",
                                     "6X5",
                                     "--feeders",
                                     "f.txt",
                                     "--indicators",
                                     "4",
                                     "--radius",
                                     "80",
                                     "--line-size",
                                     "9",
                                     "--color",
                                     "#102030",
                                     "--seed",
                                     "99"});
    EXPECT_EQ(r.kind, ExportKind::Robot);
    EXPECT_EQ(r.plan.pagesH, 4);
    EXPECT_EQ(r.plan.pagesV, 2);
    EXPECT_EQ(r.plan.pagePixels, 4000);
    EXPECT_EQ(r.plan.fontSize, 30);
    // --outline is the option that switches fillTileColor off.
    EXPECT_FALSE(r.plan.fillTileColor);
    ASSERT_TRUE(r.page);
    // One --page value sets two things: the page of the request and pageX/pageY of the robot
    // settings.
    EXPECT_EQ(*r.page, (PageIndex{3, 1}));
    EXPECT_EQ(r.robot.pageX, 3);
    EXPECT_EQ(r.robot.pageY, 1);
    EXPECT_EQ(r.robot.tilesAcross, 6);
    // "6X5" uses an upper-case X, so the separator is accepted in either case.
    EXPECT_EQ(r.robot.tilesDown, 5);
    EXPECT_EQ(r.feederFile, "f.txt");
    EXPECT_EQ(r.cards.indicatorCount, 4);
    EXPECT_EQ(r.cards.indicatorRadius, 80);
    EXPECT_EQ(r.cards.indicatorLineSize, 9);
    // "#102030" gains a full alpha byte in front and becomes 0xFF102030.
    EXPECT_EQ(r.cards.indicatorColor, 0xFF102030u);
    EXPECT_EQ(r.seed, 99u);
    const struct {
        const char* word;
        ExportKind kind;
    } kinds[] = {{"workplan", ExportKind::WorkPlan},
                 {"stats", ExportKind::Stats},
                 {"xlsx", ExportKind::Workbook},
                 {"cards", ExportKind::Cards},
                 {"robot", ExportKind::Robot}};
    // Each kind word, with a project and --out, must map to its ExportKind.
    for (const auto& k : kinds) EXPECT_EQ(request({"p", k.word, "--out", "o"}).kind, k.kind);
}

// Each case must fail, and its error text must contain the listed fragment: "3" lacks the x, "3x0"
// has a zero count, 3000 is not one of the allowed page sizes, and "0,-2" holds a negative page.
TEST(ExportOptions, ProblemsNameTheOption) {
    const struct {
        QStringList arguments;
        const char* mentions;
    } cases[] = {
        {{"p", "workplan"}, "--out"},
        {{"p"}, "project and an output"},
        {{"p", "pdf", "--out", "o"}, "pdf"},
        {{"p", "workplan", "--out", "o", "--pages", "3"}, "--pages expects HxV"},
        {{"p", "workplan", "--out", "o", "--pages", "3x0"}, "at least 1"},
        {{"p", "workplan", "--out", "o", "--page-size", "big"}, "--page-size"},
        {{"p", "workplan", "--out", "o", "--page-size", "3000"}, "1000, 2000 or 4000"},
        {{"p", "workplan", "--out", "o", "--page", "1,2,3"}, "--page expects X,Y"},
        {{"p", "robot", "--out", "o", "--page", "0,-2"}, "start at 0"},
        {{"p", "robot", "--out", "o", "--tiles-per-page", "0x3"}, "at least 1"},
        {{"p", "cards", "--radius", "10"}, "radius"},
        {{"p", "cards", "--line-size", "11"}, "line size"},
        {{"p", "cards", "--color", "lime"}, "--color"},
        {{"p", "cards", "--seed", "x"}, "--seed"},
    };
    for (const auto& c : cases) {
        const auto result = read(c.arguments);
        // ASSERT stops the test at the first case that parses, so the get below is never reached
        // with a request.
        ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(std::get<QString>(result).contains(c.mentions))
            << std::get<QString>(result).toStdString();
    }
}
