/*
 * Checks the main-window command table and the rules that decide which commands run or are
 * enabled. allCommands lists every MainCommand by casting the integers 0 through ZoomFit, so it
 * depends on the enum having no gaps and on ZoomFit being its last value; a command added after
 * ZoomFit would be missed by every test here. Each test compares the answer for every command with
 * a set written out by hand.
 */
#include "app/shell/MainCommands.h"
#include "output/DrawModes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using C = MainCommand;

std::set<C> allCommands() {
    std::set<C> all;
    for (int c = 0; c <= static_cast<int>(C::ZoomFit); ++c) all.insert(static_cast<C>(c));
    return all;
}

} // namespace

// insert returns false in second for a duplicate, so a command listed twice fails here. The listed
// set must equal all commands, and CommandInfo must find the entry for each one.
TEST(MainCommands, TheTableNamesEveryCommandOnce) {
    std::set<C> listed;
    for (const MainCommandInfo& info : MainCommandTable())
        EXPECT_TRUE(listed.insert(info.command).second) << static_cast<int>(info.command);
    EXPECT_EQ(listed, allCommands());
    for (C c : allCommands()) EXPECT_EQ(CommandInfo(c).command, c);
}

// With the second argument true every command may run. With it false, only the six drawn-only
// commands are refused.
TEST(MainCommands, DrawnOnlyCommandsWaitForARenderedProject) {
    const std::set<C> drawnOnly{C::Select,         C::Pen,      C::GroutColor,
                                C::TileStatistics, C::WorkPlan, C::RobotCode};
    for (C c : allCommands()) {
        EXPECT_TRUE(CommandMayRun(c, true)) << static_cast<int>(c);
        EXPECT_EQ(CommandMayRun(c, false), !drawnOnly.contains(c)) << static_cast<int>(c);
    }
}

// With the arguments (true, false) every command is enabled. (true, true) leaves only the nine in
// freeWhileBusy, and (false, false) disables the ten in hosted.
TEST(MainCommands, LongWorkDisablesWhatUsesTheProjectAndMissingWindowsStayDisabled) {
    const std::set<C> freeWhileBusy{C::Help,    C::ShowOverview,   C::Exit,
                                    C::Website, C::About,          C::ZoomIn,
                                    C::ZoomOut, C::ZoomActualSize, C::ZoomFit};
    const std::set<C> hosted{C::NewMosaic,  C::ManageLib,      C::Select,   C::Pen,
                             C::GroutColor, C::TileStatistics, C::WorkPlan, C::PosCard,
                             C::RobotCode,  C::ProjectInfo};
    for (C c : allCommands()) {
        const int id = static_cast<int>(c);
        EXPECT_TRUE(CommandEnabled(c, true, false)) << id;
        EXPECT_EQ(CommandEnabled(c, true, true), freeWhileBusy.contains(c)) << id;
        EXPECT_EQ(CommandEnabled(c, false, false), !hosted.contains(c)) << id;
    }
}

// ViewModeOf returns a mode only for the seven view commands, and no two of them share a mode. The
// last two checks fix the tile picture view to dmFinal and the heat map to dmHeatMap.
TEST(MainCommands, EachViewCommandDrawsAModeOfItsOwnAndNoOtherCommandDrawsOne) {
    const std::set<C> viewCommands = {C::ViewTilePicture, C::ViewTileColor,     C::ViewSourceColor,
                                      C::ViewTileIdColor, C::ViewTileIdNoColor, C::ViewAsBuilt,
                                      C::ViewHeatMap};
    std::set<int> modes;
    for (C command : allCommands()) {
        const std::optional<int> mode = ViewModeOf(command);
        EXPECT_EQ(mode.has_value(), viewCommands.contains(command)) << static_cast<int>(command);
        if (mode) {
            EXPECT_TRUE(modes.insert(*mode).second) << "two commands draw mode " << *mode;
        }
    }
    EXPECT_EQ(ViewModeOf(C::ViewTilePicture), dmFinal);
    EXPECT_EQ(ViewModeOf(C::ViewHeatMap), dmHeatMap);
}
