#pragma once
// A saved project is a folder of its own: Mosaic.Prj, a copy of the project library
// (imagelib.dat and the ready pictures, and stock.dat when the stock is known), mainimage.jpg and
// MosaicPicture.jpg.

#include "base/IoResult.h"

#include <QStringList>

#include <optional>

class QString;
struct Session;

// What stands where a project folder is to be written.
enum class ProjectFolderState {
    Missing,   // nothing: the folder will be made
    Empty,     // an empty folder
    Project,   // a folder holding a project (Mosaic.Prj): saving replaces that project
    Other,     // a folder holding other things: saved into only when the user agreed
    NotFolder, // a file
};
ProjectFolderState InspectProjectFolder(const QString& folder);

// What a save may do to an existing folder that is neither empty nor a project folder (one holding
// Mosaic.Prj): leave it alone, or replace its project entries after the user agreed.
enum class ExistingFolder { ProjectOnly, Replace };

// Writes the project folder: Mosaic.Prj, imagelib.dat, the ready pictures, stock.dat (when the
// stock is known), mainimage.jpg and MosaicPicture.jpg. Everything is written into a staging folder
// beside it, together with links to whatever else the old folder holds, and the two folders are
// then exchanged in one step: a save that fails or is interrupted at any point leaves the old
// folder exactly as it was. What an interrupted save left beside or in the folder is cleared first.
// A folder that is not a project folder is refused unless existing says Replace. Afterwards the
// project library refers to the copies in the folder. Success may carry a warning (an old copy that
// could not be removed).
IoResult SaveProjectTo(Session& session, const QString& folder,
                       ExistingFolder existing = ExistingFolder::ProjectOnly);

// Opens Mosaic.Prj and what lies beside it: the shape masks, the library, the stock (unknown when
// unreadable), mainimage.jpg. A damaged
// file is refused with a message naming it. On failure the project may hold what was read so far
// but is not marked rendered.
IoResult OpenProject(Session& session, const QString& fileName);

// Opens a saved project for a command that reads it: a project file that is not whole (cut short,
// or counts that do not fit) is refused before anything is read, then as OpenProject.
IoResult OpenSavedProject(Session& session, const QString& fileName);

// Why every output of the project opened from fileName would be empty: its library has no tiles,
// or none of its cells holds a tile of the library. Nothing when at least one cap is placed.
std::optional<QString> NoCapsPlacedProblem(const Session& session, const QString& fileName);

// What a saved project is read from: the project file, the files beside it and the ready folder.
QStringList ProjectInputs(const QString& projectFile);
