// One writer at a time per library and project folder: runs at once keep every change, and a run
// that finds the folder locked names who holds it.

#include "cli/CliSuite.h"

#include "base/FolderLock.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <unistd.h>

namespace {

// Fixture that builds a 20 x 20 pixel library and folders of coloured photographs for the runs
// that compete for one folder.
class OneWriter : public CliSuite {
protected:
    QString library() {
        const QString lib = path("lib");
        // A failed create is recorded, but the path is still returned so the test can go on.
        EXPECT_EQ(
            run({"library", "create", lib, "--width", "20", "--height", "20", "--unit", "pixel"})
                .exitCode,
            0);
        return lib;
    }

    // A folder of count photographs in colours of their own, named prefix0.png and so on.
    QString photos(const QString& prefix, int count) {
        const QString folder = path(prefix);
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            QImage photo(40, 40, QImage::Format_RGB32);
            // The hue depends on the index and the prefix length. For "first" (length 5), 5 * 90 =
            // 450 and 450 % 360 = 90, so photo 0 gets hue 90 and photo 1 gets 127. Because 37 and
            // 360 share no factor, the hues within one folder differ for any count below 360.
            photo.fill(QColor::fromHsv((i * 37 + prefix.size() * 90) % 360, 200, 200));
            EXPECT_TRUE(photo.save(QDir(folder).filePath(prefix + QString::number(i) + ".png")));
        }
        return folder;
    }
};

} // namespace

// Two adds into one library run side by side; both must succeed, and the library must end with 20
// + 20 = 40 tiles.
TEST_F(OneWriter, TwoLibraryAddsAtOnceKeepEveryTile) {
    const QString lib = library();
    const QString first = photos("first", 20), second = photos("second", 20);
    RunResult a, b;
    // The thread runs one add while the main thread runs the other, so the two runs overlap in
    // time.
    std::thread other([&] { a = run({"library", "add", lib, first}); });
    b = run({"library", "add", lib, second});
    other.join();
    EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_EQ(b.exitCode, 0) << b.err.toStdString();
    auto loaded = std::make_unique<TTilelib>();
    ASSERT_TRUE(loaded->LoadTilelib(LibDataFile(lib)));
    EXPECT_EQ(loaded->Count, 40);
    // The count of files in the ready folder must match the tile count, so each listed tile has
    // its picture.
    EXPECT_EQ(QDir(QDir(lib).filePath("ready")).entryList(QDir::Files).size(), 40)
        << "no picture without its tile";
}

TEST_F(OneWriter, TwoStockChangesAtOnceAreBothKept) {
    const QString lib = library();
    ASSERT_EQ(run({"library", "add", lib, photos("caps", 2)}).exitCode, 0);
    // In each round both counts change to values not used before (round 0 sets 0=1 and 1=7, round
    // 1 sets 0=2 and 1=8). If one write were lost, an old value would remain in the listing.
    for (int round = 0; round < 5; ++round) {
        const QString a = QStringLiteral("0=%1").arg(round + 1),
                      b = QStringLiteral("1=%1").arg(round + 7);
        RunResult first;
        std::thread other([&] { first = run({"library", "stock", lib, "--set", a}); });
        const RunResult second = run({"library", "stock", lib, "--set", b});
        other.join();
        ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
        ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
        const QString listed = run({"library", "stock", lib}).out;
        // Stock rows read "ID,count,file", so "0,1," matches tile 0 with its new count.
        EXPECT_TRUE(listed.contains(QStringLiteral("0,%1,").arg(round + 1)))
            << listed.toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("1,%1,").arg(round + 7)))
            << listed.toStdString();
    }
}

TEST_F(OneWriter, AFolderLockedByAnotherWriterIsRefusedNamingItAndChangesNothing) {
    const QString lib = library();
    const QString caps = photos("caps", 2);
    const QString project = path("project");
    ASSERT_TRUE(QDir().mkpath(project));
    // A snapshot of the library data before the refused runs, or an empty array if it can't be
    // read, so the file can be compared afterwards.
    const QByteArray before = [&] {
        QFile data(LibDataFile(lib));
        return data.open(QIODevice::ReadOnly) ? data.readAll() : QByteArray();
    }();
    // The test process itself takes both locks, so every run below finds its folder held by
    // another process.
    const FolderLock libraryLock = FolderLock::take(lib);
    const FolderLock projectLock = FolderLock::take(project);
    ASSERT_TRUE(libraryLock.held() && projectLock.held());
    struct Case {
        QStringList arguments;
        QString folder;
    };
    const Case cases[] = {
        {{"library", "add", lib, caps}, lib},
        {{"library", "stock", lib, "--set", "0=3"}, lib},
        {{"create", QDir(VERLANTO_SAMPLES).filePath("coffee.png"), "--out", project, "--grid",
          "5x5", "--cap-size", "10"},
         project},
    };
    // The refusal must name the holder's process id, which here is this test's own pid.
    const QString holder = QStringLiteral("(process %1)").arg(::getpid());
    for (const Case& c : cases) {
        // VERLANTO_LOCK_WAIT of 0 makes the run give up at once instead of waiting for the lock.
        const RunResult refused = run(c.arguments, {{"VERLANTO_LOCK_WAIT", "0"}});
        EXPECT_EQ(refused.exitCode, 1) << c.arguments.join(' ').toStdString();
        const QString line = LastLine(refused.err);
        EXPECT_TRUE(line.contains(QDir::toNativeSeparators(c.folder)) &&
                    line.contains("is being changed by") && line.contains("test_cli") &&
                    line.contains(holder))
            << line.toStdString();
    }
    QFile data(LibDataFile(lib));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), before);
    // The refused create must leave the project folder empty.
    EXPECT_TRUE(QDir(project).isEmpty());
}

TEST_F(OneWriter, CreateIntoAFolderInUseWaitsSayingSoAndTwoCreatesAtOnceEachWriteWhole) {
    const QString project = path("project");
    const QStringList create = {"create",     QDir(VERLANTO_SAMPLES).filePath("coffee.png"),
                                "--out",      project,
                                "--grid",     "6x6",
                                "--cap-size", "10"};
    {
        // The folder must exist before a lock can be taken on it. The lock is released when held
        // goes out of scope at the closing brace.
        ASSERT_TRUE(QDir().mkpath(project));
        const FolderLock held = FolderLock::take(project);
        // With a one-second wait and the lock still held, the create must first print that it is
        // waiting, then fail with exit code 1.
        const RunResult waited = run(create, {{"VERLANTO_LOCK_WAIT", "1"}});
        EXPECT_EQ(waited.exitCode, 1);
        EXPECT_TRUE(waited.err.contains(QStringLiteral("verlanto: waiting for test_cli")) &&
                    waited.err.contains(
                        QStringLiteral("to finish with %1").arg(QDir::toNativeSeparators(project))))
            << waited.err.toStdString();
        // The folder is removed so the two creates below start from a missing folder.
        ASSERT_TRUE(QDir(project).removeRecursively());
    }
    RunResult a;
    std::thread other([&] { a = run(create); });
    const RunResult b = run(create);
    other.join();
    EXPECT_EQ(a.exitCode, 0) << a.err.toStdString();
    EXPECT_EQ(b.exitCode, 0) << b.err.toStdString();
    // Scoring the saved project shows that the winner's files load together as one project.
    const RunResult scored = run({"score", QDir(project).filePath("Mosaic.Prj")});
    EXPECT_EQ(scored.exitCode, 0) << scored.err.toStdString();
    // Hidden entries are listed as well, so a leftover lock or temporary file from either run
    // would break the exact list below.
    QStringList entries =
        QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.sort();
    EXPECT_EQ(entries.join(' ').toStdString(),
              "Mosaic.Prj MosaicPicture.jpg imagelib.dat mainimage.jpg ready")
        << "one whole project and nothing left of the other run";
}
