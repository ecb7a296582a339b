#include "app/startup/AppFolders.h"

#include "base/MakeFolder.h"
#include "base/StagedFolder.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString Absolute(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString Join(const QString& folder, const QString& entry) {
    return folder + '/' + entry;
}

// RemoveInterruptedWork in folder and every folder below it, except inside library folders: a
// package may be installed into any folder below a content folder, and stages beside and inside
// its target. Staging folders themselves are removed, not entered.
QStringList ClearBelow(const QString& folder, const QStringList& savedFiles) {
    QStringList left = RemoveInterruptedWork(folder, savedFiles);
    if (IsTileLibFolder(folder)) return left;
    for (const QFileInfo& sub :
         QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!IsStagingName(sub.fileName()) && !sub.isSymLink())
            left += ClearBelow(sub.filePath(), savedFiles);
    return left;
}

// Staging folders that earlier versions made for the user folder itself, beside it in the
// documents folder. Only names made from the user folder's own name are touched there.
QStringList ClearStagingBeside(const QString& folder) {
    const QFileInfo info(folder);
    const QRegularExpression staging(QStringLiteral("^\\.") +
                                     QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("(\\.saving-|-unpacking-)[A-Za-z0-9]{6}$"));
    QStringList left;
    for (const QFileInfo& entry :
         QDir(info.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (staging.match(entry.fileName()).hasMatch() && !InUse(entry.filePath()) &&
            !QDir(entry.filePath()).removeRecursively())
            left.append(entry.filePath());
    }
    return left;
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
    QStringList left = ClearStagingBeside(folders.user);
    left += RemoveInterruptedWork(folders.user, userFiles);
    left += RemoveInterruptedWork(folders.content);
    left += ClearBelow(folders.userPatterns, folderFiles);
    left += ClearBelow(folders.userTilelibs, folderFiles);
    left += RemoveInterruptedWork(folders.userProjects, folderFiles);
    for (const QFileInfo& folder :
         QDir(folders.userProjects).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        left += RemoveInterruptedWork(folder.filePath(), folderFiles);
    return left;
}
