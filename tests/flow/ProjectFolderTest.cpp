/*
 * Tests saving a session into a project folder and opening it again. SaveProjectTo writes the
 * project file, the library data, both pictures and the ready picture of each tile, and points the
 * library at that folder. Other tests check that saving keeps unrelated files, that a failed save
 * leaves the earlier project as it was, that opening rolls back a swap that was cut short and
 * removes staging folders named ".<name>.saving-" and ".<name>.old-", that a folder that is no
 * project is only used with ExistingFolder::Replace, and how InspectProjectFolder classifies what
 * stands at a path.
 */
#include "LibraryFolderFixture.h"

#include "app/flow/ProjectFolder.h"

#include "TestFiles.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A session with a two-tile library whose ready pictures lie in a library folder, a 2 x 2 grid
// with a tile in every cell, and both pictures.
class ProjectFolderTest : public ::testing::Test {
protected:
    // Two 8-pixel tiles, blue for tile 0 and red for tile 1, in dir/lib.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(
            MakeLibraryFolder(session->projectLibrary, dir.filePath("lib"), 2, 8,
                              [](int t) { return t ? QColor(Qt::red) : QColor(Qt::blue); }));
        TMosaicProject& p = session->project;
        // A 2 x 2 grid of 10-pixel cells on a 20-pixel canvas. MainSize_Update comes before
        // Cell_Reset, which builds the cells from the sizes.
        p.cfg.Hcc = p.cfg.Vcc = 2;
        p.cfg.CellWdf = p.cfg.CellHtf = 10;
        p.cfg.CanvasUnit = UnitPixel;
        p.cfg.FullWidthF = p.cfg.FullHeightF = 20;
        p.MainSize_Update();
        p.Cell_Reset();
        // (x + y) % 2 gives a checkerboard, so cell [1][0] holds tile 1.
        p.forEachCell([](TCell& c) { c.TileID = (c.CellX + c.CellY) % 2; });
        // A 10-pixel main image for a 20-pixel mosaic, which is why the opened session reports a
        // scale of 0.5.
        session->mainImage = QImage(10, 10, QImage::Format_ARGB32);
        session->mainImage.fill(Qt::green);
        session->mosaicPicture = QImage(20, 20, QImage::Format_ARGB32);
        session->mosaicPicture.fill(Qt::gray);
    }

    // A file that cannot be read gives an empty array, so a comparison fails instead of throwing.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    std::unique_ptr<Session> session = std::make_unique<Session>();
};

} // namespace

TEST_F(ProjectFolderTest, SavedFolderOpensAgainWithItsOwnLibrary) {
    const QString folder = dir.filePath("projects/first");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    for (const char* entry : {"Mosaic.Prj", "imagelib.dat", "mainimage.jpg", "MosaicPicture.jpg",
                              "ready/cap0.png", "ready/cap1.png"})
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(entry))) << entry;
    // After the save the library's root is the project folder, and its data file names that folder
    // too, each with a trailing slash.
    EXPECT_EQ(session->projectLibrary.rootFolder(), folder + '/');
    EXPECT_EQ(ToQString(ReadLibCfg(LibDataFile(folder)).Rootpath), folder + '/')
        << "the library file names the project folder, not where it was written";
    // Hidden is included so that a dot-named staging folder left behind would show up.
    EXPECT_EQ(QDir(dir.filePath("projects"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"first"})
        << "no staging folder is left behind";

    auto opened = std::make_unique<Session>();
    ASSERT_TRUE(OpenProject(*opened, QDir(folder).filePath("Mosaic.Prj")));
    EXPECT_TRUE(opened->project.Rendered);
    // The project's RootPath has no trailing slash, while the library's root has one.
    EXPECT_EQ(ToQString(opened->project.cfg.RootPath), folder);
    EXPECT_EQ(opened->projectLibrary.Count, 2);
    EXPECT_EQ(opened->projectLibrary.rootFolder(), folder + '/');
    EXPECT_EQ(opened->project.Cells[1][0].TileID, 1);
    EXPECT_EQ(opened->mainImage.size(), QSize(10, 10));
    EXPECT_DOUBLE_EQ(opened->mainImageScale, 0.5);
}

TEST_F(ProjectFolderTest, SavingOverAFolderReplacesTheProjectAndKeepsOtherFiles) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile notes(QDir(folder).filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    // The folder holds no project yet: the user has agreed to use it.
    const IoResult first = SaveProjectTo(*session, folder, ExistingFolder::Replace);
    ASSERT_TRUE(first) << first.message.toStdString();
    // Changing one cell makes the second save tell apart from the first when it is opened.
    session->project.Cells[0][0].TileID = 1;
    const IoResult again = SaveProjectTo(*session, folder);
    ASSERT_TRUE(again) << again.message.toStdString();
    EXPECT_EQ(read(QDir(folder).filePath("notes.txt")), "mine");

    auto opened = std::make_unique<Session>();
    ASSERT_TRUE(OpenProject(*opened, QDir(folder).filePath("Mosaic.Prj")));
    EXPECT_EQ(opened->project.Cells[0][0].TileID, 1);
}

TEST_F(ProjectFolderTest, AFailedSaveLeavesTheGoodProjectAsItWas) {
    const QString folder = dir.filePath("good");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    const QByteArray before = read(QDir(folder).filePath("Mosaic.Prj"));

    session->project.Cells[0][0].TileID = 1;
    // A null mosaic picture cannot be written, so the save fails at its last step.
    session->mosaicPicture = QImage(); // nothing to write: the save fails at its last picture
    const IoResult failed = SaveProjectTo(*session, folder);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.message.contains("MosaicPicture.jpg")) << failed.message.toStdString();
    // The project file is byte for byte the one from the good save.
    EXPECT_EQ(read(QDir(folder).filePath("Mosaic.Prj")), before);
    // Only two folders remain, so the failed save left no staging folder behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2)
        << "only lib and good remain";
}

TEST_F(ProjectFolderTest, OpeningReportsWhatIsMissing) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    // Without its main image the project does not open, the message names the file, and nothing
    // counts as rendered.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("mainimage.jpg")));
    auto opened = std::make_unique<Session>();
    const IoResult result = OpenProject(*opened, QDir(folder).filePath("Mosaic.Prj"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.contains("mainimage.jpg"));
    EXPECT_FALSE(opened->project.Rendered);
}

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST_F(ProjectFolderTest, AFolderThatIsNoProjectIsLeftAloneUnlessTheUserAgreed) {
    // Another tile library's folder: its data file and pictures must survive a mistyped --out.
    const QString library = dir.filePath("otherlib");
    WriteTestFile(JoinPath(library, "imagelib.dat"), "their library");
    WriteTestFile(JoinPath(library, "ready/their.png"), "their picture");
    // The refusal names the folder with native separators and leaves the library's files and the
    // temporary folder's entries untouched.
    const IoResult refused = SaveProjectTo(*session, library);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QDir::toNativeSeparators(library)))
        << refused.message.toStdString();
    EXPECT_EQ(read(JoinPath(library, "imagelib.dat")), "their library");
    EXPECT_EQ(entriesOf(library), (QStringList{"imagelib.dat", "ready"}));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"lib", "otherlib"})) << "nothing left beside it";
    // The refused save also leaves the library pointing at its old folder.
    EXPECT_EQ(session->projectLibrary.rootFolder(), dir.filePath("lib") + '/');

    const IoResult agreed = SaveProjectTo(*session, library, ExistingFolder::Replace);
    ASSERT_TRUE(agreed) << agreed.message.toStdString();
    EXPECT_TRUE(QFileInfo::exists(JoinPath(library, "Mosaic.Prj")));

    // Empty and missing folders and project folders need no agreement.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("empty")));
    // Once the agreed save has put a project into otherlib, saving there again needs no agreement.
    for (const char* folder : {"empty", "missing", "otherlib"})
        EXPECT_TRUE(SaveProjectTo(*session, dir.filePath(folder))) << folder;
}

TEST_F(ProjectFolderTest, SavingKeepsWhatElseTheFolderHoldsAndReplacesItsProjectEntries) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    WriteTestFile(JoinPath(folder, "GuideCard/card0.png"), "card");
    WriteTestFile(JoinPath(folder, "ready/stale.png"), "a picture of no tile of the project");
    // With one tile left only cap0 belongs to the project, so ready is replaced as a whole: cap1
    // and stale.png go, while GuideCard is kept.
    session->projectLibrary.Count = 1;
    const IoResult saved = SaveProjectTo(*session, folder);
    ASSERT_TRUE(saved) << saved.message.toStdString();
    EXPECT_EQ(read(JoinPath(folder, "GuideCard/card0.png")), "card");
    EXPECT_EQ(entriesOf(JoinPath(folder, "ready")), QStringList{"cap0.png"});
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"lib", "p"}));
}

// Renaming the folder away mimics a run stopped in the middle of its swap. Opening must bring back
// the old copy with the same project bytes, remove the other run's staging folder, and remove the
// ready.replaced folder inside.
TEST_F(ProjectFolderTest, ASwapCutShortIsRolledBackAndLeftoversRemoved) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    const QByteArray project = read(JoinPath(folder, "Mosaic.Prj"));
    // A run killed between setting the old folder aside and moving the new one in, with another
    // run's staging folder and a replaced ready folder of an older version inside.
    ASSERT_TRUE(QDir().rename(folder, dir.filePath(".p.old-Ab12Cd")));
    WriteTestFile(dir.filePath(".p.saving-Xy34Zw/Mosaic.Prj"), "half written");
    WriteTestFile(dir.filePath(".p.old-Ab12Cd/ready.replaced/cap0.png"), "old");

    auto opened = std::make_unique<Session>();
    const IoResult result = OpenProject(*opened, JoinPath(folder, "Mosaic.Prj"));
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(read(JoinPath(folder, "Mosaic.Prj")), project);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"lib", "p"}));
    EXPECT_FALSE(QFileInfo::exists(JoinPath(folder, "ready.replaced")));
}

namespace {

// Sets or clears the immutable flag of a file: then not even the superuser can remove it. False
// where the file system or the user's rights do not allow it.
bool setImmutable(const QString& file, bool immutable) {
    // A read-only descriptor is enough for the flag ioctls. The flag is only set once reading the
    // old flags has worked.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

} // namespace

// An immutable cap0 keeps the old copy from being removed. The save still succeeds and names that
// copy, which is left as a ".p.saving-" folder, and a second save must work with it still there.
TEST_F(ProjectFolderTest, AnOldCopyThatCannotBeRemovedIsReportedAndLaterSavesWork) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    const QString stuck = JoinPath(folder, "ready/cap0.png");
    if (!setImmutable(stuck, true)) GTEST_SKIP() << "no immutable files here";
    const IoResult saved = SaveProjectTo(*session, folder);
    QString oldCopy;
    for (const QString& entry : entriesOf(dir.path()))
        if (entry.startsWith(".p.saving-")) oldCopy = dir.filePath(entry);
    const IoResult again = SaveProjectTo(*session, folder);
    // The flag is cleared on the leftover copy before any check, so the temporary folder can be
    // removed afterwards.
    setImmutable(JoinPath(oldCopy, "ready/cap0.png"), false);

    EXPECT_TRUE(saved);
    EXPECT_TRUE(!oldCopy.isEmpty() && saved.message.contains(QDir::toNativeSeparators(oldCopy)))
        << saved.message.toStdString();
    EXPECT_TRUE(again) << again.message.toStdString();
    auto opened = std::make_unique<Session>();
    EXPECT_TRUE(OpenProject(*opened, JoinPath(folder, "Mosaic.Prj")));
}

// A 4001-pixel-wide main image is more than opening accepts. The refusal names the file and its
// size, and nothing counts as rendered.
TEST_F(ProjectFolderTest, AWorkingPictureLargerThanAnyProjectHasIsRefused) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    QImage huge(4001, 8, QImage::Format_RGB32);
    huge.fill(Qt::green);
    ASSERT_TRUE(huge.save(JoinPath(folder, "mainimage.jpg")));
    auto opened = std::make_unique<Session>();
    const IoResult result = OpenProject(*opened, JoinPath(folder, "Mosaic.Prj"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.contains("mainimage.jpg")) << result.message.toStdString();
    EXPECT_TRUE(result.message.contains("4001 x 8")) << result.message.toStdString();
    EXPECT_FALSE(opened->project.Rendered);
}

TEST_F(ProjectFolderTest, InspectingTellsWhatStandsWhereTheProjectGoes) {
    ASSERT_TRUE(SaveProjectTo(*session, dir.filePath("project")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("empty")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("other/sub")));
    QFile file(dir.filePath("file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("hidden")));
    QFile hidden(dir.filePath("hidden/.keep"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    hidden.close();

    struct Case {
        const char* entry;
        ProjectFolderState state;
    };
    // A folder that holds only the hidden .keep still counts as Other, so hidden entries are
    // counted too, and a plain file is NotFolder.
    const Case cases[] = {
        {"missing", ProjectFolderState::Missing}, {"empty", ProjectFolderState::Empty},
        {"project", ProjectFolderState::Project}, {"other", ProjectFolderState::Other},
        {"hidden", ProjectFolderState::Other},    {"file.txt", ProjectFolderState::NotFolder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InspectProjectFolder(dir.filePath(c.entry)), c.state) << c.entry;
}
