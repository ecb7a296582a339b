// What the commands that read a saved project (render, score, export) refuse: a project file cut
// short, a project that places no cap, an output that is one of the files they read, and an
// existing file of another kind unless --force.

#include "cli/CliSuite.h"

#include "engine/MosaicProject.h"
#include "engine/ProjectTypes.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QCryptographicHash>
#include <QDirIterator>

namespace {

// Fixture that checks which saved-project inputs and outputs the reading commands refuse; all
// tests share one project built once for the suite.
class SavedProjectChecks : public CliSuite {
protected:
    // One small project for every test, copied where a test changes it.
    static void SetUpTestSuite() {
        CliSuite::SetUpTestSuite();
        // One 6 x 5 grid project with seed 3, created under the suite's home folder and not in a
        // test's work folder.
        const RunResult created = run({"create", sample("coffee.png"), "--out", original(),
                                       "--grid", "6x5", "--cap-size", "30", "--seed", "3"});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    }
    static QString original() { return QDir(home_->path()).filePath("project"); }

    // A copy of the project folder named name; its project file.
    QString copyOfProject(const QString& name) {
        const QString copy = path(name);
        QDirIterator files(original(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = QDir(copy).filePath(QDir(original()).relativeFilePath(file));
            EXPECT_TRUE(QDir().mkpath(QFileInfo(target).path()) && QFile::copy(file, target));
        }
        return QDir(copy).filePath("Mosaic.Prj");
    }

    // Every file below folder with its hash, to see that nothing was touched.
    static QMap<QString, QByteArray> contents(const QString& folder) {
        QMap<QString, QByteArray> state;
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            state[file] = QCryptographicHash::hash(ReadFile(file), QCryptographicHash::Sha256);
        }
        return state;
    }

    // The commands that read project and write into the work folder, one per output.
    QList<QStringList> everyOutput(const QString& project) const {
        return {
            {"render", project, "--out", path("view.png")},
            {"score", project},
            {"export", project, "workplan", "--out", path("plan")},
            {"export", project, "stats", "--out", path("stats.jpg")},
            {"export", project, "xlsx", "--out", path("counts.xlsx")},
            {"export", project, "cards", "--out", path("cards")},
            {"export", project, "robot", "--out", path("robot")},
        };
    }

    // Runs every output of project and expects each refused with a last line holding mention,
    // and nothing written.
    void expectEveryOutputRefused(const QString& project, const QString& mention) {
        for (const QStringList& arguments : everyOutput(project)) {
            const RunResult r = run(arguments);
            EXPECT_EQ(r.exitCode, 1) << arguments.join(' ').toStdString();
            EXPECT_TRUE(LastLine(r.err).contains(mention))
                << arguments.join(' ').toStdString() << " -> " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
        // The work folder must hold only the project copy's folder, so any output left behind
        // would show up here.
        EXPECT_EQ(QDir(path(".")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({QFileInfo(QFileInfo(project).path()).fileName()}))
            << "no output written";
    }
};

} // namespace

TEST_F(SavedProjectChecks, AProjectFileCutShortIsRefusedByEveryCommand) {
    const QString project = copyOfProject("cut");
    QFile file(project);
    // Cuts off the size of three cells plus 5 bytes, so the file ends in the middle of a record.
    ASSERT_TRUE(file.resize(file.size() - qint64(sizeof(TCell)) * 3 - 5));
    expectEveryOutputRefused(project, "is not a project file");
}

TEST_F(SavedProjectChecks, AProjectThatPlacesNoCapGivesAWarningInsteadOfEmptyOutputs) {
    const QString outOfRange = copyOfProject("out-of-range");
    {
        auto loaded = std::make_unique<TMosaicProject>();
        TRenderOptions options{};
        ASSERT_TRUE(loaded->LoadProject(outOfRange, options));
        // Tile ID 9000 is far past the three tiles of the library, so after this write no cell
        // places a cap.
        loaded->forEachCell([](TCell& cell) { cell.TileID = 9000; });
        ASSERT_TRUE(loaded->WriteProject(outOfRange, options));
    }
    expectEveryOutputRefused(outOfRange, "warning: No cell of the project");
    // The first copy is removed so that the work folder again holds only one project folder for
    // the next check.
    ASSERT_TRUE(QDir(QFileInfo(outOfRange).path()).removeRecursively());

    const QString emptyLibrary = copyOfProject("empty-library");
    {
        auto lib = std::make_unique<TTilelib>();
        // The library loaded here is the one in the copied project folder, so setting Count to 0
        // empties only that copy.
        ASSERT_TRUE(lib->LoadTilelib(LibDataFile(QFileInfo(emptyLibrary).path())));
        lib->Count = 0;
        ASSERT_TRUE(lib->SaveTilelib());
    }
    expectEveryOutputRefused(emptyLibrary, "has no tiles");
}

TEST_F(SavedProjectChecks, AnOutputTheRunReadsIsRefusedAndLeftAsItWas) {
    const QString project = copyOfProject("inputs");
    const QDir folder = QFileInfo(project).dir();
    const QString tile = QDir(folder.filePath("ready")).entryList(QDir::Files).first();
    const QString feeders = path("feeders.txt");
    WriteFile(feeders, "1 10 20\n");
    // link.xlsx is a symbolic link to the project file, so writing it would write the project.
    ASSERT_TRUE(QFile::link(project, path("link.xlsx")));
    const auto before = contents(path("."));
    // Each output is a file the same run reads: the project, its library data, a tile picture, the
    // feeder list, the link, or a picture of the project. --force must not get past this refusal.
    const QList<QStringList> cases = {
        {"export", project, "xlsx", "--out", project, "--force"},
        {"export", project, "xlsx", "--out", folder.filePath("imagelib.dat")},
        {"export", project, "xlsx", "--out", path("link.xlsx"), "--force"},
        {"export", project, "robot", "--page", "0,0", "--out", folder.filePath("ready/" + tile)},
        {"export", project, "robot", "--page", "0,0", "--feeders", feeders, "--out", feeders},
        {"render", project, "--out", folder.filePath("MosaicPicture.jpg"), "--force"},
        {"score", project, "--shopping", "--swatches", folder.filePath("mainimage.jpg")},
    };
    for (const QStringList& arguments : cases) {
        const RunResult r = run(arguments);
        EXPECT_EQ(r.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(LastLine(r.err).contains("is read by this run"))
            << arguments.join(' ').toStdString() << " -> " << r.err.toStdString();
    }
    // Every file in the work folder, the copied project included, must keep its bytes.
    EXPECT_EQ(contents(path(".")), before);
}

TEST_F(SavedProjectChecks, AnExistingFileOfAnotherKindIsWrittenOverOnlyWithForce) {
    // These commands only read the original project, so no copy is needed.
    const QString project = QDir(original()).filePath("Mosaic.Prj");
    WriteFile(path("notes.xlsx"), "my notes, not a workbook");
    WriteFile(path("code.txt"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    WriteFile(path("view.png"), "a text, not a picture");
    struct Case {
        QStringList arguments;
        QString file, kind;
    };
    // Each output file already exists but is not of the kind the command writes, which are a
    // spreadsheet, a text file and a picture.
    const Case cases[] = {
        {{"export", project, "xlsx", "--out", path("notes.xlsx")},
         path("notes.xlsx"),
         "a spreadsheet"},
        {{"export", project, "robot", "--page", "0,0", "--out", path("code.txt")},
         path("code.txt"),
         "a text file"},
        {{"render", project, "--out", path("view.png")}, path("view.png"), "a picture"},
    };
    for (const Case& c : cases) {
        // The bytes are kept so the test can check that the refused run left the file unchanged.
        const QByteArray before = ReadFile(c.file);
        const RunResult refused = run(c.arguments);
        EXPECT_EQ(refused.exitCode, 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(LastLine(refused.err).contains("is not " + c.kind) &&
                    LastLine(refused.err).contains("--force"))
            << refused.err.toStdString();
        EXPECT_EQ(ReadFile(c.file), before);

        // With --force the same run succeeds and replaces the file.
        const RunResult forced = run(c.arguments + QStringList{"--force"});
        EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
        EXPECT_NE(ReadFile(c.file), before);
        // Written once, the file is of its kind and a second run needs no --force.
        EXPECT_EQ(run(c.arguments).exitCode, 0) << c.arguments.join(' ').toStdString();
    }
}
