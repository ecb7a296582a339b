#pragma once
// The project folder the shell and window tests open: a 12 x 8 mosaic of coffee.png with the
// packaged library, written by `verlanto create` into VERLANTO_MADE/project with the home folder
// VERLANTO_MADE/home (where the packaged content has been delivered). CTest makes it once per run
// (the made_project fixture); a test program started by hand makes it when it is missing. The test
// target defines VERLANTO_BINARY, VERLANTO_SAMPLES and VERLANTO_MADE.

#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace CreatedProject {

inline QString home() {
    return QDir(VERLANTO_MADE).filePath(QStringLiteral("home"));
}
inline QString folder() {
    return QDir(VERLANTO_MADE).filePath(QStringLiteral("project"));
}

// Empty when the project is there, else what went wrong making it.
inline QString ensure() {
    if (QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("Mosaic.Prj")))) return {};
    const ProgramRun run = RunProgram(
        QStringLiteral(VERLANTO_BINARY),
        {QStringLiteral("create"), QDir(VERLANTO_SAMPLES).filePath("coffee.png"),
         QStringLiteral("--out"), folder(), QStringLiteral("--grid"), QStringLiteral("12x8"),
         QStringLiteral("--cap-size"), QStringLiteral("24"), QStringLiteral("--seed"),
         QStringLiteral("3")},
        {.environment = {{QStringLiteral("VERLANTO_HOME"), home()},
                         {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}});
    if (!run.finished) return QStringLiteral("verlanto create did not finish");
    if (run.exitCode != 0) return run.err;
    return {};
}

} // namespace CreatedProject
