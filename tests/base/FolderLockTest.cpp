/*
 * Exercises FolderLock, an exclusive lock on a folder. A second taker is refused with a message
 * naming the folder and the holding process. A taker given a wait time and a callback is told once
 * and gets the lock when it is let go. A lock held by a killed process frees itself. A folder
 * renamed away during the wait is locked anew at its path, and a missing folder reports the
 * system's reason. Each test gets a fresh temporary folder with a "library" subfolder made in
 * SetUp.
 */
#include "base/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder)); }

    // Waits until flag is set, at most a minute.
    static bool waitFor(const std::atomic<bool>& flag) {
        // 6000 rounds of 10 ms give the one-minute bound. The flag's final value is returned, so
        // false means the wait timed out.
        for (int i = 0; i < 6000 && !flag; ++i) std::this_thread::sleep_for(10ms);
        return flag;
    }

    QTemporaryDir dir;
    // This initialiser reads dir, so it depends on dir being declared first, as members are built
    // in declaration order.
    QString folder = dir.filePath("library");
};

} // namespace

TEST_F(FolderLockTest, ASecondWriterIsRefusedWithTheHolderNamed) {
    FolderLock first = FolderLock::take(folder);
    ASSERT_TRUE(first.held()) << first.problem().toStdString();
    const FolderLock second = FolderLock::take(folder);
    EXPECT_FALSE(second.held());
    const std::string problem = second.problem().toStdString();
    EXPECT_NE(problem.find(QDir::toNativeSeparators(folder).toStdString()), std::string::npos)
        << problem;
    // This process holds the first lock, so the message is expected to carry "test_base" and this
    // process's pid.
    EXPECT_NE(problem.find("test_base"), std::string::npos) << problem;
    EXPECT_NE(problem.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << problem;
    first.release();
    EXPECT_TRUE(FolderLock::take(folder).held());
}

TEST_F(FolderLockTest, AWaitingWriterIsToldOnceAndTakesTheLockWhenItIsLetGo) {
    FolderLock first = FolderLock::take(folder);
    ASSERT_TRUE(first.held());
    std::atomic<bool> told{false};
    int tellings = 0;
    QString holder;
    FolderLock second;
    // take blocks while it waits, so it runs on its own thread. The main thread lets go only after
    // the callback has fired.
    std::thread writer([&] {
        second = FolderLock::take(folder, 60s, [&](const QString& who) {
            ++tellings;
            holder = who;
            told = true;
        });
    });
    // Waiting for the callback makes sure the second taker is already waiting, so the release
    // tests the hand-over rather than a take with no contention.
    ASSERT_TRUE(waitFor(told));
    first.release();
    writer.join();
    EXPECT_TRUE(second.held()) << second.problem().toStdString();
    // The callback fires once, however long the wait lasts.
    EXPECT_EQ(tellings, 1);
    EXPECT_TRUE(holder.contains(QStringLiteral("test_base"))) << holder.toStdString();
}

TEST_F(FolderLockTest, TheLockOfAWriterThatDiedNeverBlocks) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child takes a flock on the folder directly, with no FolderLock. The test therefore shows
    // that FolderLock yields to a plain flock on the folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Takes the lock, says so, and waits to be killed.
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        // The child never releases the lock itself. It goes away only when the kernel closes the
        // killed process's descriptor.
        for (;;) ::pause();
    }
    char byte = 0;
    // Blocking on the pipe keeps the parent from checking before the child holds the lock.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(FolderLock::take(folder).held()) << "held by the living child";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // After waitpid the child is gone and its lock with it, so a take with no wait succeeds.
    EXPECT_TRUE(FolderLock::take(folder).held());
}

TEST_F(FolderLockTest, AFolderSwappedInWholeWhileWaitingIsLockedAnew) {
    FolderLock first = FolderLock::take(folder);
    ASSERT_TRUE(first.held());
    std::atomic<bool> told{false};
    FolderLock second;
    std::thread writer(
        [&] { second = FolderLock::take(folder, 60s, [&](const QString&) { told = true; }); });
    ASSERT_TRUE(waitFor(told));
    // The first writer puts a new folder in the old one's place, then lets go.
    const QString old = dir.filePath("old");
    // While the second taker waits, the folder it asked for is renamed away and a new one is made
    // at the same path.
    ASSERT_TRUE(QDir().rename(folder, old));
    ASSERT_TRUE(QDir().mkpath(folder));
    first.release();
    writer.join();
    ASSERT_TRUE(second.held()) << second.problem().toStdString();
    // The second taker must end up holding the folder now at the path, so a new take there fails
    // while the renamed folder can be taken.
    EXPECT_FALSE(FolderLock::take(folder).held()) << "the new folder is the one locked";
    EXPECT_TRUE(FolderLock::take(old).held()) << "the old one is free";
}

TEST_F(FolderLockTest, AMissingFolderIsNamedWithTheReason) {
    const FolderLock lock = FolderLock::take(dir.filePath("missing"));
    EXPECT_FALSE(lock.held());
    // The message carries the system's error text for a path that does not exist.
    EXPECT_TRUE(lock.problem().contains(QStringLiteral("No such file or directory")))
        << lock.problem().toStdString();
}
