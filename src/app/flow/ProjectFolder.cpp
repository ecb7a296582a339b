#include "app/flow/ProjectFolder.h"

#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

namespace {

const QString ProjectFileName = QStringLiteral("Mosaic.Prj");
const QString MainImageFileName = QStringLiteral("mainimage.jpg");
const QString MosaicPictureFileName = QStringLiteral("MosaicPicture.jpg");
const QString ReadyFolderName = QStringLiteral("ready");
const QString LibraryFileName = QStringLiteral("imagelib.dat");
const QString StockFileName = QStringLiteral("stock.dat");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

IoResult savePicture(const QImage& picture, const QString& fileName) {
    if (picture.isNull() || !picture.save(fileName, "JPG"))
        return IoResult::failure(
            QStringLiteral("Cannot write the picture %1.").arg(native(fileName)));
    return {};
}

IoResult copyReadyPictures(const TTilelib& lib, const QString& readyFolder) {
    if (!QDir().mkpath(readyFolder))
        return IoResult::failure(
            QStringLiteral("Cannot create the folder %1.").arg(native(readyFolder)));
    for (int i = 0; i < lib.usedSlots(); ++i) {
        const QString from = lib.GetFullName(i);
        const QString to = JoinPath(readyFolder, QFileInfo(from).fileName());
        // A plain copy: the folder is fresh, and the whole folder is moved into place at the end.
        std::error_code error;
        std::filesystem::copy_file(from.toStdString(), to.toStdString(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            return IoResult::failure(
                QStringLiteral("Cannot copy the tile picture %1 into the project folder.")
                    .arg(native(from)));
    }
    return {};
}

// Moves one entry of the staging folder over the same entry of the target, replacing it. A file
// is replaced in one rename; a folder is moved aside first and removed once the new one is in.
IoResult moveInto(const QString& staging, const QString& target, const QString& entry) {
    namespace fs = std::filesystem;
    const fs::path from = QDir(staging).filePath(entry).toStdString();
    const fs::path to = QDir(target).filePath(entry).toStdString();
    const fs::path old = to.string() + ".replaced";
    std::error_code probe, error; // a missing target is no error: the entry is simply new
    const bool replaceFolder = fs::is_directory(to, probe);
    if (replaceFolder) {
        fs::remove_all(old, error);
        fs::rename(to, old, error);
    }
    if (!error) fs::rename(from, to, error);
    if (error) {
        if (replaceFolder) fs::rename(old, to, error);
        return IoResult::failure(
            QStringLiteral("Cannot write %1.").arg(native(QString::fromStdString(to.string()))));
    }
    if (replaceFolder) fs::remove_all(old, error);
    return {};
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

IoResult SaveProjectTo(Session& session, const QString& folder) {
    const QString target = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.path()))
        return IoResult::failure(
            QStringLiteral("Cannot create the folder %1.").arg(native(targetInfo.path())));
    QTemporaryDir staging(targetInfo.path() + QStringLiteral("/.") + targetInfo.fileName() +
                          QStringLiteral(".saving-XXXXXX"));
    if (!staging.isValid())
        return IoResult::failure(QStringLiteral("Cannot write into the folder %1: %2")
                                     .arg(native(targetInfo.path()), staging.errorString()));

    TTilelib& lib = session.projectLibrary;
    if (IoResult r = copyReadyPictures(lib, JoinPath(staging.path(), ReadyFolderName)); !r)
        return r;
    AssignText(lib.cfg.Rootpath, staging.path() + QLatin1Char('/'));
    IoResult written = lib.SaveTilelib();
    if (written && session.projectStock.known())
        written = session.projectStock.save(staging.path(), lib.usedSlots());
    if (written)
        written = savePicture(session.mainImage, JoinPath(staging.path(), MainImageFileName));
    AssignText(session.project.cfg.RootPath, target);
    if (written)
        written = session.project.WriteProject(JoinPath(staging.path(), ProjectFileName),
                                               session.options);
    if (written)
        written =
            savePicture(session.mosaicPicture, JoinPath(staging.path(), MosaicPictureFileName));
    if (!written) return written;

    // The project file goes last: until it is replaced, the folder opens as it was.
    if (!QFileInfo::exists(target)) {
        // The staging folder is private while it is written; the project folder is not.
        QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup | QFile::ReadOther |
                                                  QFile::ExeOther);
        if (!QDir().rename(staging.path(), target))
            return IoResult::failure(
                QStringLiteral("Cannot create the folder %1.").arg(native(target)));
        staging.setAutoRemove(false);
    } else {
        QStringList entries{ReadyFolderName, LibraryFileName, MainImageFileName,
                            MosaicPictureFileName, ProjectFileName};
        if (session.projectStock.known()) entries.prepend(StockFileName);
        for (const QString& entry : entries)
            if (IoResult r = moveInto(staging.path(), target, entry); !r) return r;
    }
    AssignText(lib.cfg.Rootpath, target + QLatin1Char('/'));
    return {};
}

IoResult OpenProject(Session& session, const QString& fileName) {
    if (IoResult r = session.project.LoadProject(fileName, session.options); !r) return r;
    BuildShapeMasks(session.project.patterncfg, session.shapeMasks);
    session.laidOut = CellLayoutOf(session.project);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (IoResult r = session.projectLibrary.LoadTilelib(LibDataFile(folder)); !r) return r;
    // The stock is a side file: one that cannot be read leaves the stock unknown, not the project
    // unopened.
    if (!session.projectStock.load(folder)) session.projectStock.clear();
    const QString mainImageFile = JoinPath(folder, MainImageFileName);
    QImage mainImage = QImageReader(mainImageFile).read();
    if (mainImage.isNull())
        return IoResult::failure(
            QStringLiteral("Cannot read the picture %1.").arg(native(mainImageFile)));
    session.mainImage = mainImage.convertToFormat(QImage::Format_ARGB32);
    session.mainImageScale = session.mainImage.width() / session.project.cfg.WidthPx;
    session.project.Rendered = true;
    return {};
}
