/*
 * Tests StagedFolder and RemoveInterruptedWork. StagedFolder builds a folder's new content in a
 * staging folder beside it and puts it in place on commit. RemoveInterruptedWork cleans up what
 * killed runs left behind. A commit must make the folder appear or be exchanged whole, and keep an
 * existing folder's mode or give a new one the mode of an ordinarily made folder. It must refuse a
 * file at the target, and a staging folder dropped without commit leaves the target as it was. The
 * fixture gives each test a temporary folder and helpers to write, read, list and stat.
 */
#include "base/StagedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class StagedFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString& relative) const { return dir.filePath(relative); }

    // Parent folders are made first, so nested paths can be written in one call. The ASSERT
    // returns only from this helper, not from the test.
    static void write(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList entries(const QString& folder = {}) const {
        // NoDotAndDotDot keeps the lists to real entries, and Hidden makes dot-named staging
        // folders visible, so any leftover breaks an equality check.
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static mode_t mode(const QString& path) {
        struct stat s;
        // The mask keeps the permission bits and the setuid, setgid and sticky bits, and drops the
        // file type bits. It yields 0 when stat fails.
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(StagedFolderTest, ANewFolderAppearsWholeWithTheModeOfNewFolders) {
    // The probe gets the mode the process's umask gives a new folder, and the committed folder
    // must match it.
    QDir().mkdir(path("probe")); // a folder made the ordinary way
    {
        StagedFolder staging(path("p"));
        ASSERT_TRUE(staging.isValid()) << staging.errorString().toStdString();
        EXPECT_TRUE(IsStagingName(QFileInfo(staging.path()).fileName()));
        write(QDir(staging.path()).filePath("a.txt"), "new");
        EXPECT_FALSE(QFileInfo::exists(path("p"))) << "nothing appears before the commit";
        ASSERT_TRUE(staging.commit());
    }
    EXPECT_EQ(read(path("p/a.txt")), "new");
    EXPECT_EQ(mode(path("p")), mode(path("probe")));
    EXPECT_EQ(entries(), (QStringList{"p", "probe"}));
}

TEST_F(StagedFolderTest, AnExistingFolderIsExchangedWholeAndTheOldOneRemoved) {
    write(path("p/old.txt"), "old");
    ::chmod(QFile::encodeName(path("p")).constData(), 0750);
    StagedFolder staging(path("p"));
    write(QDir(staging.path()).filePath("new.txt"), "new");
    const IoResult committed = staging.commit();
    ASSERT_TRUE(committed) << committed.message.toStdString();
    // A successful commit carries an empty message.
    EXPECT_TRUE(committed.message.isEmpty());
    EXPECT_EQ(entries(path("p")), QStringList{"new.txt"});
    EXPECT_EQ(mode(path("p")), 0750u) << "the folder keeps its permissions";
    // The old folder set aside during the exchange is removed, and no staging folder remains.
    EXPECT_EQ(entries(), QStringList{"p"});
}

TEST_F(StagedFolderTest, AnAbandonedStagingFolderLeavesTheTargetAsItWas) {
    write(path("p/old.txt"), "old");
    {
        StagedFolder staging(path("p"));
        write(QDir(staging.path()).filePath("new.txt"), "new");
    }
    EXPECT_EQ(entries(path("p")), QStringList{"old.txt"});
    EXPECT_EQ(entries(), QStringList{"p"});
}

TEST_F(StagedFolderTest, AFileInThePlaceOfTheTargetIsRefused) {
    write(path("p"), "a file");
    StagedFolder staging(path("p"));
    const IoResult committed = staging.commit();
    EXPECT_FALSE(committed);
    // The refusal names the reason, and the file at the target keeps its bytes.
    EXPECT_TRUE(committed.message.contains("not a folder")) << committed.message.toStdString();
    EXPECT_EQ(read(path("p")), "a file");
}

TEST_F(StagedFolderTest, StagingNamesAreRecognised) {
    const struct {
        const char* name;
        bool staging;
    } cases[] = {
        {".p.saving-AbC123", true}, {".CapsLib2020_6R-unpacking-x1Y2z3", true},
        {".p.old-abcdef", true},    {"p.saving-AbC123", false},
        {".p.saving-AbC12", false}, {"CapsLib2020_6R", false},
        {".hidden", false},         {".p.saving-AbC1234", false},
    };
    // By these cases, a staging name starts with a dot and has a ".saving-", ".old-" or
    // "-unpacking-" part followed by exactly six letters or digits. Names without the dot, with
    // five or seven characters, or with no such part are rejected.
    for (const auto& c : cases) EXPECT_EQ(IsStagingName(c.name), c.staging) << c.name;
}

TEST_F(StagedFolderTest, InterruptedWorkIsFinishedOrRolledBack) {
    write(path(".lib.saving-AbC123/imagelib.dat"), "half"); // staging of a killed run
    write(path(".gone.old-xYz789/Mosaic.Prj"), "old");      // set aside, target missing
    write(path(".kept.old-xYz789/Mosaic.Prj"), "older");    // set aside, target back in place
    write(path("kept/Mosaic.Prj"), "new");
    write(path("ready.replaced/cap.png"), "cap");
    write(path("imagelib.dat.Ab12Cd"), "temp");
    write(path("imagelib.dat"), "lib");
    write(path("notes.Ab12Cd"), "the user's"); // not a temporary of a file the program writes
    // The expected outcome is as follows. The killed run's staging folder is removed, and
    // .gone.old is put back as gone because that target is missing. .kept.old is dropped because
    // kept exists and keeps "new", and ready.replaced is removed. imagelib.dat.Ab12Cd goes because
    // imagelib.dat is in the list passed, while notes.Ab12Cd stays. An empty result means no
    // problems.
    EXPECT_TRUE(RemoveInterruptedWork(dir.path(), {"imagelib.dat"}).isEmpty());
    EXPECT_EQ(entries(), (QStringList{"gone", "imagelib.dat", "kept", "notes.Ab12Cd"}));
    EXPECT_EQ(read(path("gone/Mosaic.Prj")), "old");
    EXPECT_EQ(read(path("kept/Mosaic.Prj")), "new");
}

TEST_F(StagedFolderTest, WorkInProgressIsLeftAlone) {
    StagedFolder staging(path("p"));
    ASSERT_TRUE(staging.isValid());
    write(QDir(staging.path()).filePath("Mosaic.Prj"), "being written");
    // A staging folder held by a live StagedFolder counts as in use, so the cleanup pass must skip
    // it.
    EXPECT_TRUE(InUse(staging.path()));
    EXPECT_TRUE(RemoveInterruptedWork(dir.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(staging.path())) << "another run is still writing it";
    // The commit still succeeds after the cleanup pass has run beside it.
    ASSERT_TRUE(staging.commit());
    EXPECT_EQ(read(path("p/Mosaic.Prj")), "being written");
}
