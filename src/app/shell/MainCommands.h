#pragma once
// The commands of the main window (tab pages and menu) and when each of them may run.

#include <QString>

#include <optional>
#include <span>

enum class MainCommand {
    NewMosaic,
    OpenProject,
    SaveProject,
    SavePicture,
    Help,
    ManageLib,
    ViewTilePicture,
    ViewTileColor,
    ViewSourceColor,
    ViewTileIdColor,
    ViewTileIdNoColor,
    ViewAsBuilt,
    ViewHeatMap,
    ShowOverview,
    Select,
    Pen,
    GroutColor,
    TileStatistics,
    WorkPlan,
    PosCard,
    RobotCode,
    ProjectInfo,
    ShowProjectFolder,
    Exit,
    Website,
    About,
    ZoomIn,
    ZoomOut,
    ZoomActualSize,
    ZoomFit,
};

struct MainCommandInfo {
    MainCommand command;
    // Works only on a drawn project; otherwise shows NotRenderedMessage and nothing else.
    bool drawnOnly;
    // Reads or changes the project or a library, so it must wait while long work runs on them.
    bool usesProject;
    // Its window belongs to another module, which connects it to the main window.
    bool hostedWindow;
};

// Every command once, in the order of the tab pages and then the menu.
std::span<const MainCommandInfo> MainCommandTable();
const MainCommandInfo& CommandInfo(MainCommand command);

// Whether a command's controls are enabled: a command whose window lives elsewhere needs that
// window connected, and a command that uses the project waits while long work runs.
bool CommandEnabled(MainCommand command, bool windowConnected, bool busy);

// Whether an enabled command may do its work on a project in this state.
bool CommandMayRun(MainCommand command, bool rendered);

// The view mode a view command draws (the dm* modes); none for the other commands.
std::optional<int> ViewModeOf(MainCommand command);

inline const QString NotRenderedMessage = QStringLiteral("Mosaic project not rendered yet!");
