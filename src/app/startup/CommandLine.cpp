/*
 * Only arguments[1] is examined; later arguments are ignored, and a folder there gives an empty
 * result.
 */
#include "app/startup/CommandLine.h"

#include <QFileInfo>

QString CommandLineProject(const QStringList& arguments) {
    if (arguments.size() < 2 || !QFileInfo(arguments[1]).isFile()) return {};
    return QFileInfo(arguments[1]).absoluteFilePath();
}
