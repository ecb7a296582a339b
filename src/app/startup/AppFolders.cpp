#include "app/startup/AppFolders.h"

#include "base/MakeFolder.h"
#include "base/StagedFolder.h"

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
        if (IoResult made = MakeFolder(*folder); !made) return made;
    }
    return {};
}

QStringList ClearInterruptedWork(const AppFolders& folders) {
    // The files the program writes through a temporary that a killed run may leave.
    const QStringList userFiles = {"Dovhelp.pdf", "Patterns.zip", "TempMosaic.Prj"};
    const QStringList folderFiles = {"imagelib.dat",  "preview.jpg",       "Mosaic.Prj",
                                     "mainimage.jpg", "MosaicPicture.jpg", "CapsLib2020_6R.zip"};
    QStringList left = RemoveInterruptedWork(folders.user, userFiles);
    left += RemoveInterruptedWork(folders.userPatterns);
    left += RemoveInterruptedWork(folders.content);
    for (const QString* root : {&folders.userTilelibs, &folders.userProjects}) {
        left += RemoveInterruptedWork(*root, folderFiles);
        for (const QFileInfo& folder :
             QDir(*root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            left += RemoveInterruptedWork(folder.filePath(), folderFiles);
    }
    return left;
}
