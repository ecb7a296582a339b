// Painted priorities: the search honours them, and they survive every run that keeps the layout.

#include "NewMosaicFixture.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/Priority.h"
#include "app/flow/QuickSave.h"
#include "engine/Random.h"

#include <QFile>

namespace {

// The middle of a grid cell in the cell plan's coordinates (scale 1).
TPointF middleOf(const TCell& cell) {
    return cell.CellRectReal.center();
}

std::vector<std::int32_t> priorities(TMosaicProject& project) {
    std::vector<std::int32_t> levels;
    project.forEachCell([&levels](TCell& c) { levels.push_back(c.PriLevel); });
    return levels;
}

} // namespace

TEST_F(NewMosaicTest, PaintingSetsTheLevelOfTheCellUnderThePointer) {
    ASSERT_TRUE(PreviewMosaic(*session));
    TMosaicProject& project = session->project;
    for (const std::int32_t level : {0, 1, 2, PriorityNoFill}) {
        const TCell& target = project.Cells[level][level + 1];
        const TPointF at = middleOf(target);
        // A new layout starts every cell at 1, so painting 1 changes nothing.
        EXPECT_EQ(PaintPriority(project, at.X, at.Y, 1, level), level != 1) << level;
        EXPECT_EQ(target.PriLevel, level);
        EXPECT_FALSE(PaintPriority(project, at.X, at.Y, 1, level)) << "painted already";
    }
    // At half scale the same cell lies at half the coordinates.
    const TPointF at = middleOf(project.Cells[5][7]);
    EXPECT_TRUE(PaintPriority(project, at.X / 2, at.Y / 2, 0.5f, 2));
    EXPECT_EQ(project.Cells[5][7].PriLevel, 2);

    const auto before = priorities(project);
    EXPECT_FALSE(PaintPriority(project, -50, -50, 1, 0)) << "no cell there";
    EXPECT_EQ(priorities(project), before);
    EXPECT_EQ(PriorityViewModeFor(false), 40);
    EXPECT_EQ(PriorityViewModeFor(true), 41);
}

TEST_F(NewMosaicTest, CreateMosaicTwiceKeepsThePaintingAndLeavesNoFillCellsEmpty) {
    ASSERT_TRUE(PreviewMosaic(*session));
    TMosaicProject& project = session->project;
    for (int column = 0; column < 8; ++column) {
        const TPointF at = middleOf(project.Cells[2][column]);
        PaintPriority(project, at.X, at.Y, 1, PriorityNoFill);
    }
    const TPointF first = middleOf(project.Cells[0][0]);
    PaintPriority(project, first.X, first.Y, 1, 0);
    const auto painted = priorities(project);

    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(CreateMosaic(*session, settings)) << "run " << run;
        EXPECT_TRUE(project.Rendered);
        EXPECT_EQ(priorities(project), painted) << "run " << run;
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(project.Cells[2][column].TileID, -1) << "No Fill, run " << run;
        EXPECT_GE(project.Cells[0][0].TileID, 0);
        EXPECT_GE(project.Cells[5][7].TileID, 0);
    }

    // A crop or colour change keeps the layout too; the cells are sampled again.
    settings.enhance = 1.5;
    applySettings();
    ASSERT_TRUE(CreateMosaic(*session, settings));
    EXPECT_EQ(priorities(project), painted);
    EXPECT_DOUBLE_EQ(project.cfg.SrcColorEnhance, 1.5);
}

TEST_F(NewMosaicTest, AChangedLayoutStartsFromPriorityOneAgain) {
    ASSERT_TRUE(PreviewMosaic(*session));
    TMosaicProject& project = session->project;
    const TPointF at = middleOf(project.Cells[1][1]);
    PaintPriority(project, at.X, at.Y, 1, PriorityNoFill);

    struct Change {
        const char* name;
        std::function<void(WizardSettings&)> apply;
    };
    const Change changes[] = {
        {"columns", [](WizardSettings& s) { s.grid.columns = 9; }},
        {"cap size", [](WizardSettings& s) { s.capSize = 21; }},
        {"gap", [](WizardSettings& s) { s.grid.gapV = 1; }},
    };
    for (const Change& change : changes) {
        PaintPriority(project, at.X, at.Y, 1, PriorityNoFill);
        change.apply(settings);
        applySettings();
        ASSERT_TRUE(CreateMosaic(*session, settings)) << change.name;
        for (std::int32_t level : priorities(project)) ASSERT_EQ(level, 1) << change.name;
    }

    // Another pattern lays the cells out again as well.
    PaintPriority(project, at.X, at.Y, 1, PriorityNoFill);
    project.patterncfg.CellGroup[0][0].Rotate = 0.5f;
    ASSERT_TRUE(PreviewMosaic(*session));
    for (std::int32_t level : priorities(project)) ASSERT_EQ(level, 1) << "pattern";
}

TEST_F(NewMosaicTest, QuickSaveAndQuickLoadRestoreTheCells) {
    SeedRandom(11);
    ASSERT_TRUE(PreviewMosaic(*session));
    TMosaicProject& project = session->project;
    const TPointF at = middleOf(project.Cells[3][4]);
    PaintPriority(project, at.X, at.Y, 1, 2);
    ASSERT_TRUE(CreateMosaic(*session, settings));
    const QString file = QuickSavePath(dir.path());
    EXPECT_TRUE(file.endsWith("/TempMosaic.Prj"));
    ASSERT_TRUE(QuickSave(*session, file));

    // Another layout, tiles and options replace everything...
    std::vector<std::int32_t> tiles;
    project.forEachCell([&tiles](TCell& c) { tiles.push_back(c.TileID); });
    const TprojectCFG savedCfg = project.cfg;
    settings.grid.columns = 5;
    settings.options.RandomLevel = 60;
    applySettings();
    ASSERT_TRUE(CreateMosaic(*session, settings));
    ASSERT_EQ(project.cfg.Hcc, 5);

    // ...until the quick-saved project comes back, cells, options and layout.
    ASSERT_TRUE(QuickLoad(*session, file));
    EXPECT_EQ(std::memcmp(&project.cfg, &savedCfg, sizeof savedCfg), 0);
    EXPECT_EQ(session->options.RandomLevel, 10);
    std::vector<std::int32_t> loadedTiles;
    project.forEachCell([&loadedTiles](TCell& c) { loadedTiles.push_back(c.TileID); });
    EXPECT_EQ(loadedTiles, tiles);
    EXPECT_EQ(project.Cells[3][4].PriLevel, 2);

    // Its settings lay out the same cells, so a run keeps the loaded priorities.
    const WizardSettings loaded = SettingsOfProject(project, session->options);
    EXPECT_EQ(loaded.grid.columns, 8);
    EXPECT_DOUBLE_EQ(loaded.capSize, 20);
    ASSERT_TRUE(CreateMosaic(*session, loaded));
    EXPECT_EQ(project.Cells[3][4].PriLevel, 2);

    // A damaged file is refused and changes nothing.
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    const std::int32_t hugeCount = 5000;
    damaged.seek(offsetof(TprojectCFG, Hcc));
    damaged.write(reinterpret_cast<const char*>(&hugeCount), sizeof hugeCount);
    damaged.close();
    EXPECT_FALSE(QuickLoad(*session, file));
    EXPECT_EQ(project.cfg.Hcc, 8);
}
