/*
 * Holds one row of flags per main window command and answers from it three things: whether the
 * command's controls are enabled, whether it may run on the current project, and which draw mode a
 * view command selects. CommandEnabled and CommandMayRun both look the command up with
 * CommandInfo, so every command they receive needs a row in the table.
 */
#include "app/shell/MainCommands.h"

#include "output/DrawModes.h"

#include <algorithm>
#include <cassert>

namespace {

using C = MainCommand;

// command, drawn only, uses the project, hosted window
constexpr MainCommandInfo Table[] = {
    {C::NewMosaic, false, true, true},
    {C::OpenProject, false, true, false},
    {C::SaveProject, false, true, false},
    {C::SavePicture, false, true, false},
    {C::Help, false, false, false},
    {C::ManageLib, false, true, true},
    {C::ViewTilePicture, false, true, false},
    {C::ViewTileColor, false, true, false},
    {C::ViewSourceColor, false, true, false},
    {C::ViewTileIdColor, false, true, false},
    {C::ViewTileIdNoColor, false, true, false},
    {C::ViewAsBuilt, false, true, false},
    {C::ViewHeatMap, false, true, false},
    {C::ShowOverview, false, false, false},
    {C::Select, true, true, true},
    {C::Pen, true, true, true},
    {C::GroutColor, true, true, true},
    {C::TileStatistics, true, true, true},
    {C::WorkPlan, true, true, true},
    {C::PosCard, false, true, true},
    {C::RobotCode, true, true, true},
    {C::ProjectInfo, false, true, true},
    {C::ShowProjectFolder, false, true, false},
    {C::Exit, false, false, false},
    {C::Website, false, false, false},
    {C::About, false, false, false},
    {C::ZoomIn, false, false, false},
    {C::ZoomOut, false, false, false},
    {C::ZoomActualSize, false, false, false},
    {C::ZoomFit, false, false, false},
};

} // namespace

std::span<const MainCommandInfo> MainCommandTable() {
    return Table;
}

const MainCommandInfo& CommandInfo(MainCommand command) {
    // A linear search over the table; the assert stops debug builds when a command has no row.
    const auto* found =
        std::find_if(std::begin(Table), std::end(Table),
                     [command](const auto& info) { return info.command == command; });
    assert(found != std::end(Table));
    return *found;
}

bool CommandEnabled(MainCommand command, bool windowConnected, bool busy) {
    const MainCommandInfo& info = CommandInfo(command);
    // The hosted window check comes first. Select with no window connected is disabled even when
    // idle, and with the window connected it is still disabled while busy, since it uses the
    // project.
    if (info.hostedWindow && !windowConnected) return false;
    return !(info.usesProject && busy);
}

bool CommandMayRun(MainCommand command, bool rendered) {
    // A command not marked drawn-only runs on any project; the others need it rendered.
    return rendered || !CommandInfo(command).drawnOnly;
}

std::optional<int> ViewModeOf(MainCommand command) {
    switch (command) {
    case C::ViewTilePicture:
        return dmFinal;
    case C::ViewTileColor:
        return dmTileColor;
    case C::ViewSourceColor:
        return dmSourceColor;
    case C::ViewTileIdColor:
        return dmTileIdColor;
    case C::ViewTileIdNoColor:
        return dmTileIdOutline;
    case C::ViewAsBuilt:
        return dmAsBuilt;
    case C::ViewHeatMap:
        return dmHeatMap;
    // Every command that is not a view command, ShowOverview included, has no mode.
    default:
        return std::nullopt;
    }
}
