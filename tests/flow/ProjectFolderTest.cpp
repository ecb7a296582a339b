#include "LibraryFolderFixture.h"

#include "app/flow/ProjectFolder.h"

#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A session with a two-tile library whose ready pictures lie in a library folder, a 2 x 2 grid
// with a tile in every cell, and both pictures.
class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(
            MakeLibraryFolder(session->projectLibrary, dir.filePath("lib"), 2, 8,
                              [](int t) { return t ? QColor(Qt::red) : QColor(Qt::blue); }));
        TMosaicProject& p = session->project;
        p.cfg.Hcc = p.cfg.Vcc = 2;
        p.cfg.CellWdf = p.cfg.CellHtf = 10;
        p.cfg.CanvasScale = 1;
        p.cfg.WidthPx = p.cfg.HeightPx = 20;
        p.Cell_Reset();
        p.forEachCell([](TCell& c) { c.TileID = (c.CellX + c.CellY) % 2; });
        session->mainImage = QImage(10, 10, QImage::Format_ARGB32);
        session->mainImage.fill(Qt::green);
        session->mosaicPicture = QImage(20, 20, QImage::Format_ARGB32);
        session->mosaicPicture.fill(Qt::gray);
    }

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
    EXPECT_EQ(session->projectLibrary.rootFolder(), folder + '/');
    EXPECT_EQ(QDir(dir.filePath("projects"))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"first"})
        << "no staging folder is left behind";

    auto opened = std::make_unique<Session>();
    ASSERT_TRUE(OpenProject(*opened, QDir(folder).filePath("Mosaic.Prj")));
    EXPECT_TRUE(opened->project.Rendered);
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
    const IoResult first = SaveProjectTo(*session, folder);
    ASSERT_TRUE(first) << first.message.toStdString();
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
    session->mosaicPicture = QImage(); // nothing to write: the save fails at its last picture
    const IoResult failed = SaveProjectTo(*session, folder);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(failed.message.contains("MosaicPicture.jpg")) << failed.message.toStdString();
    EXPECT_EQ(read(QDir(folder).filePath("Mosaic.Prj")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(),
              2)
        << "only lib and good remain";
}

TEST_F(ProjectFolderTest, OpeningReportsWhatIsMissing) {
    const QString folder = dir.filePath("p");
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath("mainimage.jpg")));
    auto opened = std::make_unique<Session>();
    const IoResult result = OpenProject(*opened, QDir(folder).filePath("Mosaic.Prj"));
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.message.contains("mainimage.jpg"));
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
    const Case cases[] = {
        {"missing", ProjectFolderState::Missing}, {"empty", ProjectFolderState::Empty},
        {"project", ProjectFolderState::Project}, {"other", ProjectFolderState::Other},
        {"hidden", ProjectFolderState::Other},    {"file.txt", ProjectFolderState::NotFolder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InspectProjectFolder(dir.filePath(c.entry)), c.state) << c.entry;
}
