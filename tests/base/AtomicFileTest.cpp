/*
 * Checks that AtomicFile writes into a temporary beside the target and changes the target only on
 * commit. An abandoned write must leave the old bytes and no temporary, and a write cut short must
 * report its reason. The fixture gives each test a fresh temporary folder holding data.bin with
 * the bytes "old" and owner-only read and write permissions. Its helpers read that file back and
 * list the folder's files, hidden ones included.
 */
#include "base/AtomicFile.h"

#include "base/LimitedFileSize.h"
#include "base/StagedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    // Permissions are set explicitly so the first test can check that the replaced file carries
    // over a known mode rather than whatever the umask gave.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ASSERT_TRUE(QFile::setPermissions(target(), QFile::ReadOwner | QFile::WriteOwner));
    }

    QString target() const { return dir.filePath("data.bin"); }
    QByteArray content() const {
        QFile f(target());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden files are listed too, so a dot-named temporary left behind would show up. Names are
    // sorted so whole lists can be compared.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(AtomicFileTest, TheNewContentReplacesTheFileWholeKeepingItsPermissions) {
    AtomicFile file(target());
    ASSERT_TRUE(file.open());
    EXPECT_EQ(entries().size(), 2) << "the temporary lies beside the file";
    ASSERT_TRUE(file.write(QByteArray("new")));
    // After "new" (3 bytes), resize(8) pads bytes 3 to 5 with zeros. writeAt(6) then fills bytes 6
    // and 7, giving "new\0\0\0!!".
    ASSERT_TRUE(file.resize(8));
    ASSERT_TRUE(file.writeAt(6, "!!", 2));
    EXPECT_EQ(content(), "old") << "nothing changes before the commit";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(content(), QByteArray("new\0\0\0!!", 8));
    // When the test's user owns the file, QFile reports the User flags alongside the Owner ones.
    // So this is the owner read and write mode from SetUp, carried over to the new file.
    EXPECT_EQ(QFile::permissions(target()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(entries(), QStringList{"data.bin"});
}

TEST_F(AtomicFileTest, AnAbandonedWriteLeavesTheOldFileAndNoTemporary) {
    {
        AtomicFile file(target());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(QByteArray("half")));
        const QString temporary = dir.filePath(entries().filter(".").value(1));
        EXPECT_TRUE(InUse(temporary)) << "a run still writing holds its temporary";
    }
    EXPECT_EQ(content(), "old");
    EXPECT_EQ(entries(), QStringList{"data.bin"});
}

TEST_F(AtomicFileTest, AWriteThatGoesThroughOnlyInPartNamesTheReason) {
    AtomicFile file(target());
    ASSERT_TRUE(file.open());
    {
        // For this scope, files may not grow past 1000 bytes, so the 5000-byte write stops
        // partway. The destructor lifts the limit before the content is read back.
        const LimitedFileSize fullDisk(1000);
        EXPECT_FALSE(file.write(QByteArray(5000, 'x')));
    }
    EXPECT_EQ(file.errorString(), "File too large");
    EXPECT_EQ(content(), "old");
}
