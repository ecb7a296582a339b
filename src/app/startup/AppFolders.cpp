#include "app/startup/AppFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString Absolute(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString Join(const QString& folder, const QString& entry) {
    return folder + '/' + entry;
}

} // namespace

AppFolders MakeAppFolders(const QString& programFolder, const QString& documentsFolder) {
    AppFolders folders;
    folders.program = Absolute(programFolder);
    folders.builtinData = Join(folders.program, "Data");
    folders.builtinTilelibs = Join(folders.builtinData, "Tilelibs");
    folders.builtinPatterns = Join(folders.builtinData, "Patterns");
    folders.user = Join(Absolute(documentsFolder), "Verlanto Standard");
    folders.userTilelibs = Join(folders.user, "Tilelibs");
    folders.userPatterns = Join(folders.user, "Patterns");
    folders.userProjects = Join(folders.user, "Projects");
    folders.content = Join(folders.user, "DLCs");
    return folders;
}

QString DocumentsFolder() {
    const QString home = qEnvironmentVariable(HomeVariable);
    if (!home.isEmpty()) return home;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

AppFolders ResolveAppFolders(const QString& programFolder) {
    return MakeAppFolders(programFolder, DocumentsFolder());
}

IoResult CreateUserFolders(const AppFolders& folders) {
    for (const QString* folder : {&folders.user, &folders.userTilelibs, &folders.userPatterns,
                                  &folders.userProjects, &folders.content}) {
        if (!QDir().mkpath(*folder))
            return IoResult::failure(
                QString("Cannot create the folder \"%1\"").arg(QDir::toNativeSeparators(*folder)));
    }
    return {};
}
