/*
 * Tests that fetch listed DLC packages from a local HTTP server and install them into a temporary
 * folder tree, checking the result status and message. The fixture points DlcFolders at the
 * server, and the downloaded helper writes a package straight into the content folder so install
 * runs without a fetch. The full path is DLC_LoadList, then FetchDlcPackage, then
 * InstallDlcPackage. An install that would replace something returns NeedsConfirmation until
 * replaceExisting is set. Refusals are proven by comparing snapshots of the files and paths below
 * the user or root folder taken before and after the call.
 */
#include "DlcTestSupport.h"
#include "LibraryPackage.h"
#include "LocalHttpServer.h"
#include "ZipPatching.h"

#include "app/content/DlcInstall.h"
#include "app/content/DlcLoadList.h"
#include "base/FolderLock.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibFolder.h"

#include <QDirIterator>
#include <QStorageInfo>
#include <gtest/gtest.h>

#include <limits>

#include <memory>

using namespace dlctest;

namespace {

class DlcInstallTest : public ::testing::Test {
protected:
    // The server address has to be known before any list or package request is made, so it is set
    // as the fixture is built.
    DlcInstallTest() { folders.setServer(server.address()); }

    // A listed package whose file is already in the content folder.
    TdlcItem downloaded(const QByteArray& package, const QString& target) {
        // The URL is left empty because the file is written into the content folder directly. The
        // stated size equals the package's byte count, so the size check passes, and targetpath is
        // the user folder joined with the given target.
        const TdlcItem item{"Pack",
                            {},
                            folders.inContent("pack.zip"),
                            folders.user + "/" + target,
                            static_cast<std::int32_t>(package.size()),
                            target};
        EXPECT_TRUE(DlcFolders::write(item.LocalFile, package));
        return item;
    }

    // Library names come from both the program's Data/Tilelibs and the user's Tilelibs. Only the
    // names are returned; the paths are discarded.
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
    // An empty prefix puts the library files at the package root, so the item's target is the
    // library folder itself.
    const QByteArray package = LibraryPackage("Beer caps", "");
    server.serve("/dlc/qdrn7/cld.txt",
                 {200, ListText(3, {{"Beer caps", "beer caps.zip", int(package.size()),
                                     "Tilelibs/BeerCaps"}})});
    // The space in the listed file name is requested percent-encoded, so the package is served
    // under the %20 path.
    server.serve("/dlc/qdrn7/beer%20caps.zip", {200, package});
    Tdlc dlc;
    ASSERT_TRUE(DLC_LoadList(downloader, folders.places(), dlc).loaded);
    ASSERT_EQ(dlc.count, 1);
    // Loading the list installs nothing, so no library is visible yet.
    EXPECT_TRUE(libraryNames().isEmpty());

    std::vector<int> percents;
    // Each progress call records its percent. A finished fetch must report at least once, and its
    // last report must be 100.
    const IoResult fetched = FetchDlcPackage(
        downloader, dlc.item[0], Progress([&](int p, auto&) { percents.push_back(p); }));
    ASSERT_TRUE(fetched.ok) << fetched.message.toStdString();
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(DlcItemLine(dlc.item[0]), "Beer caps...............   Ready");

    // The empty options do not set replaceExisting, which is not needed here because nothing
    // already sits at the target.
    const DlcInstall installed = InstallDlcPackage(dlc.item[0], {});
    ASSERT_EQ(installed.status, DlcInstall::Status::Installed) << installed.message.toStdString();
    EXPECT_EQ(libraryNames(), QStringList{"Beer caps"});
    EXPECT_TRUE(IsTileLibFolder(folders.user + "/Tilelibs/BeerCaps"));

    // A package already there is not fetched again.
    const qsizetype asked = server.requests().size();
    EXPECT_TRUE(FetchDlcPackage(downloader, dlc.item[0]).ok);
    EXPECT_EQ(server.requests().size(), asked);
}

// The item states one byte more than is served. The fetch fails and removes the file, and a later
// install reports NotDownloaded even with replaceExisting set.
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

    const DlcInstall installed = InstallDlcPackage(item, {.replaceExisting = true});
    EXPECT_EQ(installed.status, DlcInstall::Status::NotDownloaded);
    EXPECT_EQ(installed.message, "The package \"Beer caps\" has not been downloaded.");
    EXPECT_FALSE(QFileInfo::exists(item.targetpath));
}

// The user's own library already sits where the package's BeerCaps folder would go. The snapshot
// with the package is taken after the package file is written, so the comparison shows that
// answering NeedsConfirmation wrote nothing.
TEST_F(DlcInstallTest, AUsersOwnLibraryOfTheSameNameIsReplacedOnlyWhenConfirmed) {
    const QString mine = folders.user + "/Tilelibs/BeerCaps";
    auto own = std::make_unique<TTilelib>();
    QDir().mkpath(mine);
    ASSERT_TRUE(CreateTileLib(*own, mine, "My beer caps", {20, 20, TileUnitPixel, 100, 20, 20}).ok);
    const QMap<QString, QByteArray> before = FilesBelow(folders.user);

    const TdlcItem item = downloaded(LibraryPackage("Beer caps", "BeerCaps/"), "Tilelibs");
    const QMap<QString, QByteArray> withPackage = FilesBelow(folders.user);
    const DlcInstall asked = InstallDlcPackage(item, {});
    EXPECT_EQ(asked.status, DlcInstall::Status::NeedsConfirmation);
    EXPECT_EQ(asked.replaced, QStringList{"BeerCaps"});
    EXPECT_TRUE(asked.message.endsWith(": BeerCaps. Replace it?")) << asked.message.toStdString();
    EXPECT_EQ(FilesBelow(folders.user), withPackage) << "nothing written";
    EXPECT_EQ(libraryNames(), QStringList{"My beer caps"});

    EXPECT_EQ(InstallDlcPackage(item, {.replaceExisting = true}).status,
              DlcInstall::Status::Installed);
    EXPECT_EQ(libraryNames(), QStringList{"Beer caps"});
    // After the replacement, the library data file differs from the user's original one.
    EXPECT_NE(before.value("Tilelibs/BeerCaps/imagelib.dat"),
              DlcFolders::read(mine + "/imagelib.dat"));
}

// The package's files meet no existing file in Patterns, so no confirmation is asked and the
// user's own pattern stays.
TEST_F(DlcInstallTest, APackageBesideOtherContentNeedsNoQuestion) {
    ASSERT_TRUE(DlcFolders::write(folders.user + "/Patterns/mine.pat", "my own"));
    const QByteArray package = PackageOf({{"new.pat", "new"}, {"new.pat.jpg", "jpg"}});
    const TdlcItem item = downloaded(package, "Patterns");
    ASSERT_EQ(InstallDlcPackage(item, {}).status, DlcInstall::Status::Installed);
    EXPECT_EQ(DlcFolders::read(folders.user + "/Patterns/new.pat"), "new");
    EXPECT_EQ(DlcFolders::read(folders.user + "/Patterns/mine.pat"), "my own");
}

// Each bad entry path climbs out with "..", starts at the root, or names a drive. fine.txt is
// packed first, yet nothing below root changes, so every entry is checked before any of them is
// extracted.
TEST_F(DlcInstallTest, APackageWithAnEntryOutsideItsTargetWritesNothing) {
    for (const char* entry : {"../escape.txt", "ok/../../escape.txt", "/abs.txt", "C:/x.txt"}) {
        SCOPED_TRACE(entry);
        QTemporaryDir work;
        ASSERT_TRUE(WriteZip(work.filePath("p.zip"), {{"fine.txt", "fine"}, {entry, "evil"}}).ok);
        const TdlcItem item = downloaded(DlcFolders::read(work.filePath("p.zip")), "Patterns");
        const QMap<QString, QByteArray> before = FilesBelow(folders.root.path());
        const DlcInstall installed = InstallDlcPackage(item, {.replaceExisting = true});
        EXPECT_EQ(installed.status, DlcInstall::Status::Failed);
        EXPECT_TRUE(installed.message.contains("would be written outside the folder"))
            << installed.message.toStdString();
        EXPECT_EQ(FilesBelow(folders.root.path()), before);
    }
}

// Refused targets are empty, resolve to the user folder itself, climb out of it, or name a folder
// other than a known content folder. The wrong-case "tilelibs" is refused too. Both install and
// fetch refuse, and root's top-level listing stays the same. Valid targets, nested ones included,
// then install.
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
        const DlcInstall installed = InstallDlcPackage(item, {.replaceExisting = true});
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
        EXPECT_EQ(InstallDlcPackage(downloaded(package, target), {.replaceExisting = true}).status,
                  DlcInstall::Status::Installed);
        EXPECT_EQ(DlcFolders::read(folders.user + "/" + target + "/new.pat"), "new");
    }
}

namespace {

// The paths below root, folders and hidden entries included: what a run would leave.
QStringList PathsBelow(const QString& root) {
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

} // namespace

// Both package shapes are tried: the library as a folder inside a package aimed at Tilelibs, and
// the library at the root of a package aimed at the library folder. Each case rebuilds the old
// library with stock counts and an extra ready/old.png, so leftovers of the old library would
// show.
TEST_F(DlcInstallTest, AReplacedLibraryIsSwappedWholeAndKeepsNothingOfTheOld) {
    const QString mine = folders.user + "/Tilelibs/BeerCaps";
    QTemporaryDir work;
    const QString fresh = work.filePath("BeerCaps");
    MakeLibrary(fresh, "Beer caps 2", {"b.png", "c.png"});
    const QMap<QString, QByteArray> freshFiles = FilesBelow(fresh);
    struct Case {
        const char* what;
        QByteArray package;
        const char* target;
    };
    const Case cases[] = {
        {"the library as a folder of the package", PackedLibrary(fresh, "BeerCaps/"), "Tilelibs"},
        {"the library as the package's target", PackedLibrary(fresh, ""), "Tilelibs/BeerCaps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the first case the folder does not exist yet. QDir::removeRecursively returns true
        // for a folder that is already gone, so the assertion holds.
        ASSERT_TRUE(QDir(mine).removeRecursively());
        MakeLibrary(mine, "My beer caps", {"a.png", "b.png"}, {3, 5});
        ASSERT_TRUE(DlcFolders::write(mine + "/ready/old.png", "old"));
        const QStringList old = PathsBelow(mine);
        const TdlcItem item = downloaded(c.package, c.target);
        int reports = 0;
        const DlcInstall installed =
            InstallDlcPackage(item, {.replaceExisting = true}, Progress([&](int, const QString&) {
                                  ++reports;
                                  EXPECT_EQ(PathsBelow(mine), old)
                                      << "the old library stays whole until the swap";
                              }));
        ASSERT_EQ(installed.status, DlcInstall::Status::Installed)
            << installed.message.toStdString();
        EXPECT_GT(reports, 0);
        EXPECT_EQ(FilesBelow(mine), freshFiles) << "the new library exactly, nothing of the old";
        EXPECT_EQ(libraryNames(), QStringList{"Beer caps 2"});
        // Tilelibs holding only BeerCaps shows that the staging folder was removed after the swap.
        EXPECT_EQ(QDir(folders.user + "/Tilelibs")
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"BeerCaps"})
            << "no staging folder left";
    }
}

TEST_F(DlcInstallTest, ALibraryAnotherWriterHoldsIsNotReplaced) {
    const QString mine = folders.user + "/Tilelibs/BeerCaps";
    QTemporaryDir work;
    const QString fresh = work.filePath("BeerCaps");
    MakeLibrary(fresh, "Beer caps 2", {"b.png"});
    MakeLibrary(mine, "My beer caps", {"a.png"});
    const QMap<QString, QByteArray> before = FilesBelow(mine);
    const TdlcItem item = downloaded(PackedLibrary(fresh, "BeerCaps/"), "Tilelibs");
    {
        // While this lock is held, the install must fail and leave the library untouched. When the
        // scope ends the lock is released, and the same install then succeeds.
        const FolderLock editing = FolderLock::take(mine);
        ASSERT_TRUE(editing.held());
        const DlcInstall refused = InstallDlcPackage(item, {.replaceExisting = true});
        EXPECT_EQ(refused.status, DlcInstall::Status::Failed);
        EXPECT_TRUE(refused.message.contains("is being changed by"))
            << refused.message.toStdString();
        EXPECT_EQ(FilesBelow(mine), before);
    }
    EXPECT_EQ(InstallDlcPackage(item, {.replaceExisting = true}).status,
              DlcInstall::Status::Installed);
    EXPECT_EQ(FilesBelow(mine), FilesBelow(fresh));
}

TEST_F(DlcInstallTest, KeptStockGoesToTheNewTilesOfTheSameFileNames) {
    const QString mine = folders.user + "/Tilelibs/BeerCaps";
    MakeLibrary(mine, "My beer caps", {"a.png", "b.png", "gone.png", "none.png"}, {3, 5, 7, 0});
    QTemporaryDir work;
    MakeLibrary(work.filePath("BeerCaps"), "Beer caps 2", {"c.png", "b.png", "a.png"});
    const TdlcItem item =
        downloaded(PackedLibrary(work.filePath("BeerCaps"), "BeerCaps/"), "Tilelibs");

    const DlcInstall asked = InstallDlcPackage(item, {});
    EXPECT_EQ(asked.status, DlcInstall::Status::NeedsConfirmation);
    // The confirmation flags that stock counts would be lost, so the caller can offer keepStock.
    EXPECT_TRUE(asked.replacesStock);
    EXPECT_TRUE(asked.message.endsWith("The stock counts of what it replaces are dropped unless "
                                       "you keep them."))
        << asked.message.toStdString();

    const DlcInstall installed =
        InstallDlcPackage(item, {.replaceExisting = true, .keepStock = true});
    ASSERT_EQ(installed.status, DlcInstall::Status::Installed) << installed.message.toStdString();
    EXPECT_EQ(
        installed.message,
        QString("Stock of \"%1\": counts kept for tiles: 2; dropped, as the new library has no "
                "tile of their file name: 1.")
            .arg(QDir::toNativeSeparators(mine)));
    TileStock stock;
    ASSERT_TRUE(stock.load(mine).ok);
    EXPECT_EQ(stock.counts(3), (std::vector<std::int32_t>{0, 5, 3}));
    EXPECT_FALSE(QFileInfo::exists(mine + "/ready/gone.png"));
}

// Four packages are each refused by a different check. Tilelibs must come out with no path at all
// below it, which also holds if it was never created.
TEST_F(DlcInstallTest, AHostilePackageIsRefusedBeforeAnythingIsWritten) {
    // Each filler states 0xfffffff0 bytes. There are free / Stated + 1 fillers, so the stated
    // sizes add up to more than the free space. For example, 10 GB free gives 2 + 1 = 3 fillers,
    // which state about 12.9 GB.
    constexpr quint32 Stated = 0xfffffff0;
    const qint64 free = QStorageInfo(folders.user).bytesAvailable();
    std::vector<ZipEntry> fillers;
    for (qint64 i = 0; i <= free / Stated; ++i)
        fillers.push_back({QString("fill%1.bin").arg(i), "x"});
    QByteArray fillsTheDrive = PackageOf(fillers);
    // Each filler holds one byte, but its header is patched to state Stated. Only the stated sizes
    // can trip the check, never the real data.
    for (const ZipEntry& entry : fillers)
        ASSERT_TRUE(PatchStatedSize(fillsTheDrive, entry.name.toUtf8(), Stated));

    struct Case {
        const char* what;
        QByteArray package;
        DlcUnpackLimits limits;
        const char* says;
    };
    // The maxBytes limit is 2000 and the entry holds 3000 bytes, so the cap check refuses it.
    const Case cases[] = {
        {"more than the cap",
         PackageOf({{"a.bin", QByteArray(3000, 'a')}}),
         {.maxBytes = 2000},
         "unpacked it would hold more than 2000 bytes."},
        {"more than the free space",
         fillsTheDrive,
         {.maxBytes = std::numeric_limits<qint64>::max()},
         "are free on the drive of"},
        {"zeros packed to nothing",
         PackageOf({{"zeros.bin", QByteArray(2 << 20, '\0')}}),
         {},
         "more than 200 times its packed size; such a package is made to fill the drive."},
        {"a library file of another length",
         PackageOf({{"Lib/imagelib.dat", "tiny"}}),
         {},
         "its library file \"Lib/imagelib.dat\" states 4 bytes, where every library file holds "
         "176548453."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TdlcItem item = downloaded(c.package, "Tilelibs");
        const DlcInstall installed =
            InstallDlcPackage(item, {.replaceExisting = true}, {}, c.limits);
        EXPECT_EQ(installed.status, DlcInstall::Status::Failed);
        EXPECT_TRUE(installed.message.contains(c.says)) << installed.message.toStdString();
        EXPECT_EQ(PathsBelow(folders.user + "/Tilelibs"), QStringList());
    }
}
