#include "DlcTestSupport.h"
#include "LocalHttpServer.h"

#include "app/content/DlcInstall.h"
#include "app/content/DlcLoadList.h"
#include "packing/ZipWriter.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibFolder.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <memory>

using namespace dlctest;

namespace {

// Every file below root with its content.
QMap<QString, QByteArray> FilesBelow(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path), DlcFolders::read(path));
    }
    return files;
}

class DlcInstallTest : public ::testing::Test {
protected:
    DlcInstallTest() { folders.setServer(server.address()); }

    // A new, empty library named name packed as a package whose entries lie below prefix. A
    // library file is large: each package is made once for all tests.
    static QByteArray libraryPackage(const QString& name, const QString& prefix) {
        static QMap<QString, QByteArray> made;
        const QString key = name + '|' + prefix;
        if (!made.contains(key)) made.insert(key, makeLibraryPackage(name, prefix));
        return made.value(key);
    }

    static QByteArray makeLibraryPackage(const QString& name, const QString& prefix) {
        QTemporaryDir work;
        const QString library = work.filePath("library");
        QDir().mkpath(library);
        auto lib = std::make_unique<TTilelib>();
        EXPECT_TRUE(CreateTileLib(*lib, library, name, {40, 40, TileUnitPixel, 100, 40, 40}).ok);
        std::vector<ZipEntry> entries;
        for (const auto& [path, bytes] : FilesBelow(library).asKeyValueRange())
            entries.push_back({prefix + path, bytes});
        EXPECT_TRUE(WriteZip(work.filePath("p.zip"), entries).ok);
        return DlcFolders::read(work.filePath("p.zip"));
    }

    // A listed package whose file is already in the content folder.
    TdlcItem downloaded(const QByteArray& package, const QString& target) {
        const TdlcItem item{"Pack",
                            {},
                            folders.inContent("pack.zip"),
                            folders.user + "/" + target,
                            static_cast<std::int32_t>(package.size())};
        EXPECT_TRUE(DlcFolders::write(item.LocalFile, package));
        return item;
    }

    QStringList libraryNames() const {
        QStringList names, paths;
        ListTileLibs(folders.root.filePath("Data/Tilelibs"), folders.user + "/Tilelibs", names,
                     paths);
        return names;
    }

    LocalHttpServer server;
    DlcFolders folders;
    DlcDownloader downloader;
};

} // namespace

TEST_F(DlcInstallTest, ADownloadedLibraryAppearsInTheLibraryList) {
    const QByteArray package = libraryPackage("Beer caps", "");
    server.serve("/dlc/qdrn7/cld.txt",
                 {200, ListText(3, {{"Beer caps", "beer caps.zip", int(package.size()),
                                     "Tilelibs/BeerCaps"}})});
    server.serve("/dlc/qdrn7/beer%20caps.zip", {200, package});
    Tdlc dlc;
    ASSERT_TRUE(DLC_LoadList(downloader, folders.places(), dlc).loaded);
    ASSERT_EQ(dlc.count, 1);
    EXPECT_TRUE(libraryNames().isEmpty());

    std::vector<int> percents;
    const IoResult fetched = FetchDlcPackage(
        downloader, dlc.item[0], Progress([&](int p, auto&) { percents.push_back(p); }));
    ASSERT_TRUE(fetched.ok) << fetched.message.toStdString();
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(DlcItemLine(dlc.item[0]), "Beer caps...............   Ready");

    const DlcInstall installed = InstallDlcPackage(dlc.item[0], false);
    ASSERT_EQ(installed.status, DlcInstall::Status::Installed) << installed.message.toStdString();
    EXPECT_EQ(libraryNames(), QStringList{"Beer caps"});
    EXPECT_TRUE(IsTileLibFolder(folders.user + "/Tilelibs/BeerCaps"));

    // A package already there is not fetched again.
    const qsizetype asked = server.requests().size();
    EXPECT_TRUE(FetchDlcPackage(downloader, dlc.item[0]).ok);
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(DlcInstallTest, APackageOfTheWrongSizeIsNeitherKeptNorInstalled) {
    const QByteArray package = libraryPackage("Beer caps", "");
    server.serve("/dlc/qdrn7/beer.zip", {200, package});
    const TdlcItem item{"Beer caps", server.address() + "/dlc/qdrn7/beer.zip",
                        folders.inContent("beer.zip"), folders.user + "/Tilelibs/BeerCaps",
                        static_cast<std::int32_t>(package.size() + 1)};
    const IoResult fetched = FetchDlcPackage(downloader, item);
    EXPECT_FALSE(fetched.ok);
    EXPECT_TRUE(fetched.message.startsWith("Unable to download from DLC server."));
    EXPECT_FALSE(QFileInfo::exists(item.LocalFile));

    const DlcInstall installed = InstallDlcPackage(item, true);
    EXPECT_EQ(installed.status, DlcInstall::Status::NotDownloaded);
    EXPECT_EQ(installed.message, "The package \"Beer caps\" has not been downloaded.");
    EXPECT_FALSE(QFileInfo::exists(item.targetpath));
}

TEST_F(DlcInstallTest, AUsersOwnLibraryOfTheSameNameIsReplacedOnlyWhenConfirmed) {
    const QString mine = folders.user + "/Tilelibs/BeerCaps";
    auto own = std::make_unique<TTilelib>();
    QDir().mkpath(mine);
    ASSERT_TRUE(CreateTileLib(*own, mine, "My beer caps", {20, 20, TileUnitPixel, 100, 20, 20}).ok);
    const QMap<QString, QByteArray> before = FilesBelow(folders.user);

    const TdlcItem item = downloaded(libraryPackage("Beer caps", "BeerCaps/"), "Tilelibs");
    const QMap<QString, QByteArray> withPackage = FilesBelow(folders.user);
    const DlcInstall asked = InstallDlcPackage(item, false);
    EXPECT_EQ(asked.status, DlcInstall::Status::NeedsConfirmation);
    EXPECT_EQ(asked.replaced, QStringList{"BeerCaps"});
    EXPECT_TRUE(asked.message.endsWith(": BeerCaps. Replace it?")) << asked.message.toStdString();
    EXPECT_EQ(FilesBelow(folders.user), withPackage) << "nothing written";
    EXPECT_EQ(libraryNames(), QStringList{"My beer caps"});

    EXPECT_EQ(InstallDlcPackage(item, true).status, DlcInstall::Status::Installed);
    EXPECT_EQ(libraryNames(), QStringList{"Beer caps"});
    EXPECT_NE(before.value("Tilelibs/BeerCaps/imagelib.dat"),
              DlcFolders::read(mine + "/imagelib.dat"));
}

TEST_F(DlcInstallTest, APackageBesideOtherContentNeedsNoQuestion) {
    ASSERT_TRUE(DlcFolders::write(folders.user + "/Patterns/mine.pat", "my own"));
    const QByteArray package = [&] {
        QTemporaryDir work;
        EXPECT_TRUE(
            WriteZip(work.filePath("p.zip"), {{"new.pat", "new"}, {"new.pat.jpg", "jpg"}}).ok);
        return DlcFolders::read(work.filePath("p.zip"));
    }();
    const TdlcItem item = downloaded(package, "Patterns");
    ASSERT_EQ(InstallDlcPackage(item, false).status, DlcInstall::Status::Installed);
    EXPECT_EQ(DlcFolders::read(folders.user + "/Patterns/new.pat"), "new");
    EXPECT_EQ(DlcFolders::read(folders.user + "/Patterns/mine.pat"), "my own");
}

TEST_F(DlcInstallTest, APackageWithAnEntryOutsideItsTargetWritesNothing) {
    for (const char* entry : {"../escape.txt", "ok/../../escape.txt", "/abs.txt", "C:/x.txt"}) {
        SCOPED_TRACE(entry);
        QTemporaryDir work;
        ASSERT_TRUE(WriteZip(work.filePath("p.zip"), {{"fine.txt", "fine"}, {entry, "evil"}}).ok);
        const TdlcItem item = downloaded(DlcFolders::read(work.filePath("p.zip")), "Patterns");
        const QMap<QString, QByteArray> before = FilesBelow(folders.root.path());
        const DlcInstall installed = InstallDlcPackage(item, true);
        EXPECT_EQ(installed.status, DlcInstall::Status::Failed);
        EXPECT_TRUE(installed.message.contains("would be written outside the folder"))
            << installed.message.toStdString();
        EXPECT_EQ(FilesBelow(folders.root.path()), before);
    }
}
