#pragma once
// Robot code as text files: lines ending in CR LF, one file per page.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/assembly/RobotCode.h"

#include <QString>
#include <QStringList>

// The name "Save Code" proposes for a page: "Robot_X" px "Y" py.
QString RobotCodeName(int pageX, int pageY);

// Writes every line followed by CR LF, replacing the file only once the new one is complete.
IoResult SaveRobotCode(const QStringList& lines, const QString& fileName);

// "Multi Page Robot Code ": the code of every page (rows of pages down, within a row across) into
// folder as RobotCodeName + ".txt". A file that cannot be written stops the run with a message
// naming it; the files written before it stay.
IoResult WriteAllRobotPages(const TMosaicProject& project, const TTilelib& library,
                            const FeederTable& feeders, const RobotPageSetup& pageSize,
                            const QString& folder, const Progress& progress = {});
