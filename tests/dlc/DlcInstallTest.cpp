#include "DlcTestSupport.h"
#include "LibraryPackage.h"
#include "LocalHttpServer.h"

#include "app/content/DlcInstall.h"
#include "app/content/DlcLoadList.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dlctest;

namespace {

class DlcInstallTest : public ::testing::Test {
protected:
    DlcInstallTest() { folders.setServer(server.address()); }

    // A listed package whose file is already in the content folder.
    TdlcItem downloaded(const QByteArray& package, const QString& target) {
        const TdlcItem item{"Pack",
                            {},
                            folders.inContent("pack.zip"),
                            folders.user + "/" + target,
                            static_cast<std::int32_t>(package.size()),
                            target};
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
    const QByteArray package = LibraryPackage("Beer caps", "");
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
    const QByteArray package = LibraryPackage("Beer caps", "");
    server.serve("/dlc/qdrn7/beer.zip", {200, package});
    const TdlcItem item{"Beer caps",
                        server.address() + "/dlc/qdrn7/beer.zip",
                        folders.inContent("beer.zip"),
                        folders.user + "/Tilelibs/BeerCaps",
                        static_cast<std::int32_t>(package.size() + 1),
                        "Tilelibs/BeerCaps"};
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

    const TdlcItem item = downloaded(LibraryPackage("Beer caps", "BeerCaps/"), "Tilelibs");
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
    const QByteArray package = PackageOf({{"new.pat", "new"}, {"new.pat.jpg", "jpg"}});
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

TEST_F(DlcInstallTest, ATargetOutsideTheContentFoldersIsRefusedByName) {
    const QByteArray package = PackageOf({{"new.pat", "new"}});
    for (const char* target : {"", ".", "Tilelibs/..", "Patterns/../Projects", "OTHER", "DLCs",
                               "Projects", "tilelibs"}) {
        SCOPED_TRACE(target);
        const TdlcItem item = downloaded(package, target);
        const QStringList before =
            QDir(folders.root.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QMap<QString, QByteArray> files = FilesBelow(folders.root.path());
        const DlcInstall installed = InstallDlcPackage(item, true);
        EXPECT_EQ(installed.status, DlcInstall::Status::Failed);
        EXPECT_TRUE(
            installed.message.contains(QString("its target \"%1\" is not inside").arg(target)))
            << installed.message.toStdString();
        EXPECT_EQ(FilesBelow(folders.root.path()), files);
        EXPECT_EQ(QDir(folders.root.path())
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  before)
            << "nothing staged beside the user folder";
        const IoResult fetched = FetchDlcPackage(downloader, item);
        EXPECT_FALSE(fetched.ok);
        EXPECT_TRUE(fetched.message.contains("is not inside")) << fetched.message.toStdString();
    }
    for (const char* target : {"Patterns", "Patterns/Extra", "Tilelibs/Mine"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(InstallDlcPackage(downloaded(package, target), true).status,
                  DlcInstall::Status::Installed);
        EXPECT_EQ(DlcFolders::read(folders.user + "/" + target + "/new.pat"), "new");
    }
}
