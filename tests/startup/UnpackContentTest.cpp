/*
 * Tests the first-start delivery of packaged content into the user folders: the help PDF, the
 * patterns zip with its patterns, and the cap library zip with its unpacked folder. A fixture
 * builds program and home folders in a temporary directory. A Recorder captures what the
 * extraction window would be told. The cases cover a full first start and a second one that writes
 * nothing, and restoring lost content from kept zips. They also cover stopping after a damaged
 * package, naming a file that cannot be written, and clearing what interrupted runs left behind.
 */
#include "StartupTestSupport.h"

#include "app/startup/UnpackContent.h"
#include "packing/ZipWriter.h"
#include "pattern/PackagedPatterns.h"
#include "pattern/PatternFile.h"
#include "resources/PackagedResources.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace startuptest;

namespace {

// Registers the resources before reading, so that the resource path resolves. These are the bytes
// the delivered files must match.
QByteArray resourceBytes(const char* resource) {
    RegisterPackagedResources();
    return readAll(resource);
}

// What the package extraction window would have been told.
struct Recorder {
    QStringList events; // "start <label>" and "end"
    int lastEntry = 0;  // of the last package
    int lastEntryCount = 0;

    // The start and end callbacks log events. The progress callback parses the leading
    // "entry/count" word of the detail line, so "3/10   20_Ellipse_11.pat" stores 3 and 10. The
    // lambdas capture this, so the Recorder must outlive the observer.
    UnpackObserver observer() {
        return {[this](const QString& label) { events.append("start " + label); },
                Progress([this](int, const QString& detail) {
                    const QStringList counts = detail.section(' ', 0, 0).split('/');
                    lastEntry = counts.value(0).toInt();
                    lastEntryCount = counts.value(1).toInt();
                }),
                [this] { events.append("end"); }};
    }
};

class UnpackContentTest : public ::testing::Test {
protected:
    // Each test gets fresh program and home folders under its own temporary directory. The user
    // folders exist before any unpacking runs.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        folders = MakeAppFolders(root.filePath("program"), root.filePath("home"));
        ASSERT_TRUE(CreateUserFolders(folders).ok);
    }

    QString user(const QString& name) const { return folders.user + '/' + name; }
    QString patterns(const QString& name) const { return folders.userPatterns + '/' + name; }
    QString libraries(const QString& name) const { return folders.userTilelibs + '/' + name; }

    // Marks the library as delivered, so that tests about the rest skip its large unpacking.
    void libraryDelivered() const {
        ASSERT_TRUE(QDir().mkpath(libraries(PackagedContent::Library)));
        ASSERT_TRUE(writeAll(libraries(PackagedContent::LibraryZip), "delivered"));
    }

    // Each call makes a new observer bound to the same recorder. Events pile up across calls until
    // a test clears them.
    IoResult unpack() { return UnpackContent(folders, recorder.observer()); }

    QTemporaryDir root;
    AppFolders folders;
    Recorder recorder;
};

TEST_F(UnpackContentTest, FirstStartDeliversEverythingAndTheSecondWritesNothing) {
    const IoResult result = unpack();
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // Patterns come before the library, each between one start and one end. The help file is
    // written without a window event.
    EXPECT_EQ(recorder.events,
              (QStringList{"start Pattern", "end", "start CapsLib2020_6R", "end"}));

    // The packaged files, byte for byte.
    const QByteArray help = readAll(user("Dovhelp.pdf"));
    EXPECT_TRUE(help.startsWith("%PDF"));
    EXPECT_EQ(help, resourceBytes(PackagedResource::Help));
    EXPECT_EQ(readAll(user("Patterns.zip")), resourceBytes(PackagedResource::Patterns));
    EXPECT_EQ(readAll(libraries("CapsLib2020_6R.zip")),
              resourceBytes(PackagedResource::CapLibrary));

    // The patterns, each with its preview, straight in the user pattern folder.
    const auto packaged = PackagedPatterns();
    // Each pattern file must equal the raw bytes of its packaged object, and its JPEG preview must
    // load.
    for (const auto& [name, pattern] : packaged) {
        const QString file = patterns(QString::fromStdString(name));
        EXPECT_EQ(readAll(file),
                  QByteArray(reinterpret_cast<const char*>(&pattern), sizeof pattern))
            << name;
        EXPECT_FALSE(QImage(file + ".jpg").isNull()) << name;
    }
    QStringList names, paths;
    // The number of patterns listed must equal the number packaged.
    ListPatternFiles(folders.builtinPatterns, folders.userPatterns, names, paths);
    EXPECT_EQ(names.size(), static_cast<qsizetype>(packaged.size()));

    // The library, complete in its own folder.
    const QString library = libraries("CapsLib2020_6R");
    ListTileLibs(folders.builtinTilelibs, folders.userTilelibs, names, paths);
    // The user library folder holds exactly the one unpacked library.
    EXPECT_EQ(paths, QStringList{library});
    TTilelib lib;
    ASSERT_TRUE(lib.LoadTilelib(LibDataFile(library)).ok);
    EXPECT_GE(lib.Count, 360);
    EXPECT_EQ(lib.cfg.widthPx, 204);
    EXPECT_EQ(lib.cfg.heightPx, 204);
    EXPECT_EQ(lib.cfg.SizeUnit, TileUnitMillimetre);
    EXPECT_EQ(lib.cfg.Widthf, 26.0f);
    EXPECT_EQ(lib.cfg.DPI, 200.0f);
    // Every cap needs both its full image at the library's pixel size and its source image on
    // disk.
    for (int id = 0; id < lib.Count; ++id) {
        ASSERT_EQ(QImage(lib.GetFullName(id)).size(), QSize(204, 204)) << id;
        ASSERT_TRUE(QFileInfo::exists(lib.GetsourceName(id))) << id;
    }
    EXPECT_EQ(QImage(LibPreviewFile(library)).size(), QSize(1000, 1000));
    // The last report reaches the full entry count. The library package holds at least one full
    // and one source image per cap, plus two more entries.
    EXPECT_EQ(recorder.lastEntryCount, recorder.lastEntry);
    EXPECT_GE(recorder.lastEntryCount, 2 * lib.Count + 2);

    // Second start.
    backdateFiles(folders.user);
    const auto before = snapshot(folders.user);
    recorder.events.clear();
    ASSERT_TRUE(unpack().ok);
    EXPECT_EQ(snapshot(folders.user), before);
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(UnpackContentTest, LostPatternsComeBackAndTheUsersOwnStay) {
    libraryDelivered();
    ASSERT_TRUE(unpack().ok);
    ASSERT_TRUE(writeAll(patterns("Mine.pat"), "mine"));
    // A user's changed copy of a packaged pattern is overwritten, and removing 20_Ellipse.pat
    // brings the whole set back, while a file of the user's own stays.
    ASSERT_TRUE(writeAll(patterns("20_Ellipse_11.pat"), "changed"));
    ASSERT_TRUE(QFile::remove(patterns("20_Ellipse.pat")));
    // Clears the events and counts left by the first run.
    recorder = {};

    ASSERT_TRUE(unpack().ok);
    EXPECT_EQ(recorder.events, (QStringList{"start Pattern", "end"}));
    EXPECT_EQ(recorder.lastEntryCount, 10) << "five patterns and their previews";
    for (const auto& [name, pattern] : PackagedPatterns())
        EXPECT_EQ(readAll(patterns(QString::fromStdString(name))),
                  QByteArray(reinterpret_cast<const char*>(&pattern), sizeof pattern));
    EXPECT_EQ(readAll(patterns("Mine.pat")), "mine");
}

// Removing a pattern other than 20_Ellipse.pat starts no delivery: no window shows and the file
// stays gone.
TEST_F(UnpackContentTest, OnlyTheMarkPatternBringsThePatternsBack) {
    libraryDelivered();
    ASSERT_TRUE(unpack().ok);
    ASSERT_TRUE(QFile::remove(patterns("20_Ellipse_12.pat")));
    recorder = {};

    ASSERT_TRUE(unpack().ok);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(patterns("20_Ellipse_12.pat")));
}

TEST_F(UnpackContentTest, ALostLibraryIsUnpackedFromTheKeptZip) {
    // A kept zip of a different content shows that the library comes from it, not from the program.
    ASSERT_TRUE(WriteZip(libraries("CapsLib2020_6R.zip"),
                         {{"imagelib.dat", "kept library"}, {"ready/", {}}})
                    .ok);
    ASSERT_TRUE(unpack().ok);
    EXPECT_EQ(recorder.events,
              (QStringList{"start Pattern", "end", "start CapsLib2020_6R", "end"}));
    // The unpacked file holds the kept zip's text, and the empty folder entry becomes a folder.
    EXPECT_EQ(readAll(libraries("CapsLib2020_6R/imagelib.dat")), "kept library");
    EXPECT_TRUE(QFileInfo(libraries("CapsLib2020_6R/ready")).isDir());
}

// An existing library folder and the pattern mark count as delivered. So nothing is unpacked and
// no window shows, yet both missing zips are written again from the resources.
TEST_F(UnpackContentTest, ALostZipIsWrittenAgainButNotUnpacked) {
    ASSERT_TRUE(QDir().mkpath(libraries("CapsLib2020_6R")));
    ASSERT_TRUE(writeAll(patterns("20_Ellipse.pat"), "mark"));
    ASSERT_TRUE(unpack().ok);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(readAll(libraries("CapsLib2020_6R.zip")),
              resourceBytes(PackagedResource::CapLibrary));
    EXPECT_EQ(readAll(user("Patterns.zip")), resourceBytes(PackagedResource::Patterns));
    EXPECT_TRUE(QDir(libraries("CapsLib2020_6R")).isEmpty());
}

// The patterns zip is garbage, so unpacking fails as damaged. The help file written before it
// stays, and neither the patterns nor the library zip get written. The window still receives its
// end event.
TEST_F(UnpackContentTest, ADamagedPackageStopsTheStepsAfterIt) {
    ASSERT_TRUE(writeAll(user("Patterns.zip"), "not a zip archive"));
    const IoResult result = unpack();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains("damaged")) << result.message.toStdString();
    EXPECT_EQ(recorder.events, (QStringList{"start Pattern", "end"})) << "the window is hidden";
    EXPECT_TRUE(QDir(folders.userPatterns).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(libraries("CapsLib2020_6R.zip")));
    EXPECT_TRUE(QFileInfo::exists(user("Dovhelp.pdf"))) << "the step before it is done";
}

TEST_F(UnpackContentTest, AFileThatCannotBeWrittenIsNamed) {
    // A file where the user library folder belongs makes the library zip unwritable, and the error
    // names that zip.
    ASSERT_TRUE(QDir(folders.userTilelibs).removeRecursively());
    ASSERT_TRUE(writeAll(folders.userTilelibs, "a file where the library folder belongs"));
    const IoResult result = unpack();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains("CapsLib2020_6R.zip")) << result.message.toStdString();
}

} // namespace

// The leftovers are hidden staging folders named "-unpacking-" or ".saving-" plus a six-character
// suffix, files with such a suffix after a dot, and "ready.replaced" folders. All must go at the
// next start. notes.Ab12Cd is suffixed in the same way but is kept.
TEST_F(UnpackContentTest, WhatInterruptedRunsLeftIsClearedAtTheNextStart) {
    libraryDelivered();
    const QString project = folders.userProjects + "/p";
    const QString lib = libraries("mine");
    const QStringList leftovers = {
        libraries(".CapsLib2020_6R-unpacking-Ab12Cd/imagelib.dat"),
        user(".Patterns.saving-Ab12Cd/20_Ellipse.pat"),
        folders.userProjects + "/.p.saving-Xy34Zw/Mosaic.Prj",
        project + "/imagelib.dat.Ab12Cd",
        project + "/ready.replaced/cap.png",
        lib + "/imagelib.dat.Zz99Yy",
        lib + "/preview.jpg.Zz99Yy",
    };
    for (const QString& file : leftovers) ASSERT_TRUE(writeAll(file, "left"));
    const QStringList kept = {project + "/Mosaic.Prj", project + "/notes.Ab12Cd",
                              lib + "/imagelib.dat"};
    for (const QString& file : kept) ASSERT_TRUE(writeAll(file, "kept"));
    // A project set aside by a swap that was cut short comes back.
    ASSERT_TRUE(writeAll(folders.userProjects + "/.q.old-Qq11Rr/Mosaic.Prj", "old"));

    ASSERT_TRUE(unpack().ok);
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project + "/ready.replaced"));
    EXPECT_FALSE(QFileInfo::exists(libraries(".CapsLib2020_6R-unpacking-Ab12Cd")));
    for (const QString& file : kept) EXPECT_EQ(readAll(file), "kept") << file.toStdString();
    // The project set aside in the hidden ".q.old-" folder comes back under its own name q.
    EXPECT_EQ(readAll(folders.userProjects + "/q/Mosaic.Prj"), "old");
}
