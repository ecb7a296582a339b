#pragma once
// A saved project is a folder of its own: Mosaic.Prj, a copy of the project library
// (imagelib.dat and the ready pictures), mainimage.jpg and MosaicPicture.jpg.

#include "base/IoResult.h"

class QString;
struct Session;

// Writes the project folder. Everything is written into a staging folder beside it first and
// moved into place only when complete, so a failed save never leaves a half-written project
// where a good one stood. Afterwards the project library refers to the copies in the folder.
IoResult SaveProjectTo(Session& session, const QString& folder);

// Opens Mosaic.Prj and what lies beside it: the shape masks, the library, mainimage.jpg. On
// failure the project may hold what was read so far but is not marked rendered.
IoResult OpenProject(Session& session, const QString& fileName);
