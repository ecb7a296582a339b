/*
 * Quick-saves and reloads the session's whole project in one file in the user's folder. Loading
 * also rebuilds the shape masks and the layout key from the loaded settings.
 */
#include "app/flow/QuickSave.h"

#include "app/flow/Session.h"

#include <QDir>

QString QuickSavePath(const QString& userFolder) {
    return QDir(userFolder).filePath(QStringLiteral("TempMosaic.Prj"));
}

IoResult QuickSave(const Session& session, const QString& fileName) {
    return session.project.SaveProjectFile(fileName, session.options);
}

IoResult QuickLoad(Session& session, const QString& fileName) {
    // A refused load returns before the masks or the layout key are touched.
    if (IoResult r = session.project.LoadProjectFile(fileName, session.options); !r) return r;
    BuildShapeMasks(session.project.patterncfg, session.shapeMasks);
    // Records the loaded settings as laid out, so a later run with the same settings keeps the
    // loaded cells.
    session.laidOut = CellLayoutOf(session.project);
    return {};
}
