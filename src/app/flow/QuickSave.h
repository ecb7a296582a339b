#pragma once
// The wizard's quick save: the whole project (settings, options, every cell with its colours,
// tiles and priorities) in one file, "TempMosaic.Prj" in the user's folder, to come back to.

#include "base/IoResult.h"

#include <QString>

struct Session;

// "TempMosaic.Prj" in userFolder.
QString QuickSavePath(const QString& userFolder);

IoResult QuickSave(const Session& session, const QString& fileName);

// Reads the file into the session's project and options. The loaded cells count as laid out for
// the loaded settings, so a run with those settings keeps them and their priorities. A refused
// file changes nothing.
IoResult QuickLoad(Session& session, const QString& fileName);
