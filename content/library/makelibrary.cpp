// makelibrary OUT.zip
// Builds the packaged cap library "CapsLib2020_6R" from generated cap photographs with the
// program's own library code, exactly as a user would in the library windows (create, add the
// photographs, save, build the preview), and packs the library folder into one ZIP archive.

#include "capgen/CapDesign.h"
#include "capgen/CapPhoto.h"
#include "packing/ZipWriter.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLib.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

constexpr char LibraryName[] = "CapsLib2020_6R";
constexpr int CapCount = 400;
constexpr std::uint64_t CapSeed = 2020;
constexpr int PhotoSize = 320;
constexpr int PhotoQuality = 90;

// Caps of 26 mm photographed at 200 dpi; the pixel size as the new-library window computes it.
TileSizeSettings CapTileSize() {
    return SampleImageSize(26, 26, TileUnitMillimetre, 200);
}

// Writes the photographs cap_0000.jpg ... into folder and returns their paths in order, so that
// tile n of the library is cap_n.
QStringList WriteCapPhotos(const QDir& folder) {
    const std::vector<CapDesign> designs = MakeCapDesigns(CapCount, CapSeed);
    QStringList paths;
    for (int i = 0; i < CapCount; ++i) paths.append(folder.filePath(CapPhotoFileName(i, CapCount)));
    std::vector<int> indexes(CapCount);
    std::iota(indexes.begin(), indexes.end(), 0);
    std::atomic<int> failures{0};
    QtConcurrent::blockingMap(indexes, [&](int i) {
        QImageWriter writer(paths[i], "jpg");
        writer.setQuality(PhotoQuality);
        if (!writer.write(DrawCapPhoto(designs[i], PhotoSize))) {
            std::fprintf(stderr, "makelibrary: cannot write %s: %s\n", qPrintable(paths[i]),
                         qPrintable(writer.errorString()));
            ++failures;
        }
    });
    return failures == 0 ? paths : QStringList();
}

bool Report(const IoResult& result) {
    if (!result) std::fprintf(stderr, "makelibrary: %s\n", qPrintable(result.message));
    return result.ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // The placeholder preview of a new library draws text: fonts need a GUI application, but no
    // screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makelibrary OUT.zip\n");
        return 2;
    }

    const QTemporaryDir staging;
    const QDir stagingDir(staging.path());
    if (!staging.isValid() || !stagingDir.mkpath("photos") || !stagingDir.mkpath(LibraryName)) {
        std::fprintf(stderr, "makelibrary: cannot create a temporary folder\n");
        return 1;
    }
    const QStringList photos = WriteCapPhotos(QDir(stagingDir.filePath("photos")));
    if (photos.isEmpty()) return 1;

    // The library is built under a relative folder name, so that the folder stored in its file
    // names no folder of the building machine and every build gives the same bytes.
    const QString zipFile = QFileInfo(args[1]).absoluteFilePath();
    if (!QDir::setCurrent(staging.path())) {
        std::fprintf(stderr, "makelibrary: cannot enter the temporary folder\n");
        return 1;
    }
    const QString folder = LibraryName;
    TTilelib lib;
    if (!Report(CreateTileLib(lib, folder, LibraryName, CapTileSize()))) return 1;
    const AddImgResult added = lib.AddImgFiles(photos);
    if (!added || lib.Count != CapCount) {
        std::fprintf(stderr, "makelibrary: %d of %d photographs added: %s\n", lib.Count, CapCount,
                     qPrintable(added.message));
        return 1;
    }
    if (!Report(lib.SaveTilelib()) || !Report(lib.BuildPreview())) return 1;
    return Report(ZipFolder(folder, zipFile)) ? 0 : 1;
}
