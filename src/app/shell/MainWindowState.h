#pragma once
// What the main window shows and decides about the open project: its title, the folder "Show
// Project Folder" opens, the project file a drop names, the tile number height and where a click
// on the view goes.

#include "engine/MosaicProject.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// The main window's caption, followed by the project's folder name once a project has been
// opened or saved (projectFolder empty: none yet).
QString MainWindowTitle(const QString& projectFolder);

// The project folder when it exists, otherwise the user folder.
QString ProjectFolderToShow(const QString& projectFolder, const QString& userFolder);

// The first dropped local file whose extension is ".prj" (in any case), or empty.
QString DroppedProjectFile(const QList<QUrl>& urls);

// The number in "ID Text Height", or nothing when the text is no whole number.
std::optional<int> ParseIdTextHeight(const QString& text);
// The conversion error shown instead of drawing.
QString IdTextHeightError(const QString& text);

// Where a click on the main view goes: to the tile picker in select mode, otherwise to the tile
// pen in pen mode when it holds a tile, and nowhere outside every cell.
enum class CellClickTarget { Nowhere, Picker, Pen };
struct EditModes {
    bool select = false;
    bool pen = false;
    int penTile = -1;
};
CellClickTarget RouteCellClick(CellHit hit, const EditModes& modes);
