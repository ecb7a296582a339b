#include "app/flow/ProjectFolder.h"

#include "app/flow/Session.h"
#include "base/MakeFolder.h"
#include "base/ShortText.h"
#include "base/StagedFolder.h"
#include "color/PictureIo.h"
#include "engine/ProjectValidation.h"
#include "tilelib/ReadyPicture.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const QString ProjectFileName = QStringLiteral("Mosaic.Prj");
const QString MainImageFileName = QStringLiteral("mainimage.jpg");
const QString MosaicPictureFileName = QStringLiteral("MosaicPicture.jpg");
const QString ReadyFolderName = QStringLiteral("ready");
const QString LibraryFileName = QStringLiteral("imagelib.dat");
const QString StockFileName = QStringLiteral("stock.dat");
// The entries a save writes; everything else in a project folder is kept as it is.
const QStringList ProjectEntries = {ReadyFolderName, LibraryFileName, MainImageFileName,
                                    MosaicPictureFileName, ProjectFileName};

fs::path fsPath(const QString& path) {
    return fs::path(path.toStdU16String());
}

IoResult savePicture(const QImage& picture, const QString& fileName) {
    return WritePictureFile(picture, fileName, "JPG");
}

IoResult copyReadyPictures(const TTilelib& lib, const QString& readyFolder) {
    if (IoResult made = MakeFolder(readyFolder); !made) return made;
    for (int i = 0; i < lib.usedSlots(); ++i) {
        if (auto problem = NamelessTileProblem(lib, i)) return IoResult::failure(*problem);
        const QString from = lib.GetFullName(i);
        const QString to = JoinPath(readyFolder, QFileInfo(from).fileName());
        // A plain copy: the folder is fresh, and the whole folder is put in place at the end.
        std::error_code error;
        fs::copy_file(fsPath(from), fsPath(to), fs::copy_options::overwrite_existing, error);
        if (error)
            return IoResult::failure(
                QStringLiteral("Cannot copy the tile picture %1 into the project folder: %2")
                    .arg(QDir::toNativeSeparators(from), QString::fromStdString(error.message())));
    }
    return {};
}

// What else the old folder holds (guide cards, the user's own files) goes into the new one too:
// as hard links, so the old folder stays whole until the swap, or as copies where links fail.
IoResult carryOver(const QString& from, const QString& to) {
    const QFileInfoList entries = QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                           QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (ProjectEntries.contains(entry.fileName()) || IsStagingName(entry.fileName())) continue;
        const fs::path source = fsPath(entry.filePath());
        const fs::path target = fsPath(JoinPath(to, entry.fileName()));
        // What this save wrote (the stock) replaces the old entry.
        if (std::error_code error; fs::exists(fs::symlink_status(target, error))) continue;
        const auto common = fs::copy_options::recursive | fs::copy_options::copy_symlinks;
        std::error_code error;
        fs::copy(source, target, common | fs::copy_options::create_hard_links, error);
        if (error) {
            fs::remove_all(target, error);
            fs::copy(source, target, common, error);
        }
        if (error)
            return IoResult::failure(QStringLiteral("Cannot keep %1 in the new project folder: %2")
                                         .arg(QDir::toNativeSeparators(entry.filePath()),
                                              QString::fromStdString(error.message())));
    }
    return {};
}

// Writes the project's files into folder.
IoResult writeProjectFiles(Session& session, const QString& folder, const QString& target) {
    TTilelib& lib = session.projectLibrary;
    if (IoResult r = copyReadyPictures(lib, JoinPath(folder, ReadyFolderName)); !r) return r;
    // The library file names the project folder, where its pictures will be.
    AssignText(lib.cfg.Rootpath, target + QLatin1Char('/'));
    IoResult written = lib.WriteTilelib(JoinPath(folder, LibraryFileName));
    if (written && session.projectStock.known())
        written = session.projectStock.save(folder, lib.usedSlots());
    if (written) written = savePicture(session.mainImage, JoinPath(folder, MainImageFileName));
    AssignText(session.project.cfg.RootPath, target);
    if (written)
        written = session.project.WriteProject(JoinPath(folder, ProjectFileName), session.options);
    if (written)
        written = savePicture(session.mosaicPicture, JoinPath(folder, MosaicPictureFileName));
    return written;
}

// Clears what interrupted saves of this folder left beside it and in it.
void recoverInterruptedSave(const QString& target) {
    RemoveInterruptedWork(QFileInfo(target).path());
    if (QFileInfo(target).isDir()) RemoveInterruptedWork(target, ProjectEntries);
}

} // namespace

ProjectFolderState InspectProjectFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return ProjectFolderState::Missing;
    if (!info.isDir()) return ProjectFolderState::NotFolder;
    const QDir dir(folder);
    if (dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return ProjectFolderState::Empty;
    if (QFileInfo(dir.filePath(ProjectFileName)).isFile()) return ProjectFolderState::Project;
    return ProjectFolderState::Other;
}

IoResult SaveProjectTo(Session& session, const QString& folder, ExistingFolder existing) {
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    recoverInterruptedSave(target);
    const ProjectFolderState state = InspectProjectFolder(target);
    if (existing == ExistingFolder::ProjectOnly && state == ProjectFolderState::Other)
        return IoResult::failure(
            QStringLiteral("The folder %1 holds other files and no project (no Mosaic.Prj); it "
                           "was left as it is.")
                .arg(QDir::toNativeSeparators(target)));
    if (state == ProjectFolderState::NotFolder)
        return IoResult::failure(
            QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(target)));

    StagedFolder staging(target);
    if (!staging.isValid())
        return IoResult::failure(QStringLiteral("Cannot save the project into %1: %2.")
                                     .arg(QDir::toNativeSeparators(target), staging.errorString()));
    TTilelib& lib = session.projectLibrary;
    const QString oldRoot = lib.rootFolder();
    IoResult saved = writeProjectFiles(session, staging.path(), target);
    if (saved && state != ProjectFolderState::Missing) saved = carryOver(target, staging.path());
    if (saved) saved = staging.commit();
    // The library refers to the copies in the project folder once they are there.
    AssignText(lib.cfg.Rootpath, saved ? target + QLatin1Char('/') : oldRoot);
    return saved;
}

IoResult OpenProject(Session& session, const QString& fileName) {
    const QString folder = QFileInfo(fileName).absolutePath();
    recoverInterruptedSave(folder);
    if (IoResult r = session.project.LoadProject(fileName, session.options); !r) return r;
    // The unit text is not stored in the file: it comes from the mosaic's unit, as on creation.
    session.project.SizeUnitStr = UnitText(session.project.cfg.CanvasUnit);
    BuildShapeMasks(session.project.patterncfg, session.shapeMasks);
    session.laidOut = CellLayoutOf(session.project);
    if (IoResult r = session.projectLibrary.LoadTilelib(LibDataFile(folder)); !r) return r;
    // The stock is a side file: one that cannot be read leaves the stock unknown, not the project
    // unopened.
    if (!session.projectStock.load(folder)) session.projectStock.clear();
    // The working picture is half the mosaic's size, which is at most MosaicPixelLimit.
    const QString mainImageFile = JoinPath(folder, MainImageFileName);
    const int side = static_cast<int>(MosaicPixelLimit / 2);
    DecodedPicture mainImage = ReadPictureFile(mainImageFile, QSize(side, side));
    if (mainImage.image.isNull())
        return IoResult::failure(
            QStringLiteral("Cannot read the picture %1: %2.")
                .arg(QDir::toNativeSeparators(mainImageFile), mainImage.problem));
    session.mainImage = mainImage.image.convertToFormat(QImage::Format_ARGB32);
    session.mainImageScale = session.mainImage.width() / session.project.cfg.WidthPx;
    session.project.Rendered = true;
    return {};
}

IoResult OpenSavedProject(Session& session, const QString& fileName) {
    if (const auto problem = ProjectFileProblem(fileName)) return IoResult::failure(*problem);
    return OpenProject(session, fileName);
}

std::optional<QString> NoCapsPlacedProblem(const Session& session, const QString& fileName) {
    const TTilelib& lib = session.projectLibrary;
    const QString project = QDir::toNativeSeparators(fileName);
    if (lib.usedSlots() <= 0)
        return QStringLiteral("The library of the project %1 has no tiles, so it places no cap.")
            .arg(project);
    bool placed = false;
    session.project.forEachCell([&](const TCell& cell) {
        placed = placed || (cell.TileID >= 0 && cell.TileID < lib.usedSlots());
    });
    if (placed) return std::nullopt;
    return QStringLiteral("No cell of the project %1 holds a tile of its library (tiles 0 to %2): "
                          "the project is damaged or was never filled; create it again.")
        .arg(project)
        .arg(lib.usedSlots() - 1);
}

QStringList ProjectInputs(const QString& projectFile) {
    const QDir folder = QFileInfo(projectFile).absoluteDir();
    QStringList inputs{projectFile, folder.filePath(StockFileName)};
    for (const QString& entry : ProjectEntries) inputs << folder.filePath(entry);
    return inputs;
}
