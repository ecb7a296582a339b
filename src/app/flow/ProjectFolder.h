#pragma once
// A saved project is a folder of its own: Mosaic.Prj, a copy of the project library
// (imagelib.dat and the ready pictures, and stock.dat when the stock is known), mainimage.jpg and
// MosaicPicture.jpg.

#include "base/IoResult.h"

class QString;
struct Session;

// What stands where a project folder is to be written.
enum class ProjectFolderState {
    Missing,   // nothing: the folder will be made
    Empty,     // an empty folder
    Project,   // a folder holding a project (Mosaic.Prj): saving replaces that project
    Other,     // a folder holding other things: saving mixes the project in among them
    NotFolder, // a file
};
ProjectFolderState InspectProjectFolder(const QString& folder);

// Writes the project folder. Everything is written into a staging folder beside it first and
// moved into place only when complete, so a failed save never leaves a half-written project
// where a good one stood. Afterwards the project library refers to the copies in the folder.
IoResult SaveProjectTo(Session& session, const QString& folder);

// Opens Mosaic.Prj and what lies beside it: the shape masks, the library, mainimage.jpg. On
// failure the project may hold what was read so far but is not marked rendered.
IoResult OpenProject(Session& session, const QString& fileName);
