// `verlanto export` on a project made by `verlanto create`, as a script would run both.

#include "cli/CliRunner.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// SetUpTestSuite runs `verlanto create` once in a temporary home and produces an 8 x 6 project of
// coffee.png with cap size 30 and seed 5. Every test exports from that shared project. Each test
// writes its own outputs under its per-test work_ directory, except the cards run that has no
// --out.
class ExportCommand : public ::testing::Test {
protected:
    // One small project for every test: 8 x 6 caps of the packaged library.
    static void SetUpTestSuite() {
        home_ = std::make_unique<QTemporaryDir>();
        const RunResult created = RunVerlanto(
            home_->path(), {"create", QDir(VERLANTO_SAMPLES).filePath("coffee.png"), "--out",
                            projectFolder(), "--grid", "8x6", "--cap-size", "30", "--seed", "5"});
        // The error output is printed so that a failed create explains why.
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    }
    static void TearDownTestSuite() { home_.reset(); }

    static QString projectFolder() { return QDir(home_->path()).filePath("project"); }
    // Every export runs against the Mosaic.Prj file inside the shared project folder.
    static QString project() { return QDir(projectFolder()).filePath("Mosaic.Prj"); }
    // Prefixes the arguments with "export" and the project path, so tests pass only the subcommand
    // and its options.
    static RunResult run(const QStringList& arguments) {
        return RunVerlanto(home_->path(), QStringList{"export", project()} + arguments);
    }
    QString path(const QString& name) const { return work_.filePath(name); }
    static QStringList filesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    // Static so the project survives between tests. TearDownTestSuite's reset deletes the
    // directory once the suite ends.
    static std::unique_ptr<QTemporaryDir> home_;
    QTemporaryDir work_;
};

std::unique_ptr<QTemporaryDir> ExportCommand::home_;

} // namespace

// A plain file named "plain" makes "plain/out" impossible to create, because one part of the path
// is a file. Each subcommand must exit 1, and its last error line must name the folder with native
// separators and give the system's reason.
TEST_F(ExportCommand, AnOutputFolderThatCannotBeMadeIsNamedWithTheReason) {
    QFile blocker(path("plain"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = path("plain/out");
    for (const QStringList& what :
         {QStringList{"workplan", "--pages", "1x1", "--page-size", "1000", "--out", folder},
          QStringList{"cards", "--out", folder},
          QStringList{"stats", "--out", folder + "/s.jpg"}}) {
        const RunResult r = run(what);
        EXPECT_EQ(r.exitCode, 1) << what.join(' ').toStdString();
        const QString line = LastLine(r.err);
        EXPECT_TRUE(line.contains(QDir::toNativeSeparators(folder))) << line.toStdString();
        EXPECT_TRUE(line.contains(QLatin1String("Not a directory"))) << line.toStdString();
    }
}

// A 2 x 2 layout writes four pages named Y(row)X(column), each 2000 px square. The second run asks
// for a single page, so exactly one file appears.
TEST_F(ExportCommand, WorkPlanPagesAllOrOne) {
    const RunResult all =
        run({"workplan", "--pages", "2x2", "--page-size", "2000", "--out", path("plan")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(filesIn(path("plan")),
              (QStringList{"WorkPlan_Page Y0X0.jpg", "WorkPlan_Page Y0X1.jpg",
                           "WorkPlan_Page Y1X0.jpg", "WorkPlan_Page Y1X1.jpg"}));
    EXPECT_EQ(QImage(QDir(path("plan")).filePath("WorkPlan_Page Y1X1.jpg")).size(),
              QSize(2000, 2000));
    EXPECT_TRUE(all.err.contains("Work plan pages")) << "progress on standard error";

    const RunResult last =
        run({"workplan", "--pages", "2x2", "--page", "7,0", "--outline", "--out", path("one")});
    ASSERT_EQ(last.exitCode, 0) << last.err.toStdString();
    EXPECT_EQ(filesIn(path("one")), QStringList{"WorkPlan_Page Y0X1.jpg"});
}

// The stats pictures hold 50 tiles each, so their count is the tile count rounded up. For example,
// 120 tiles gives (120 + 49) / 50 = 3 pictures. Checking that the count is above 50 ensures more
// than one picture.
TEST_F(ExportCommand, StatisticsAsPicturesAndSpreadsheet) {
    const int tiles = ReadLibCount(LibDataFile(projectFolder()));
    ASSERT_GT(tiles, 50);
    QDir().mkpath(path("stats"));
    const RunResult stats = run({"stats", "--out", path("stats")});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    const QStringList pictures = filesIn(path("stats"));
    EXPECT_EQ(pictures.size(), (tiles + 49) / 50);
    EXPECT_EQ(pictures.first(), "TileCountList.jpg0.jpg");
    EXPECT_EQ(QImage(QDir(path("stats")).filePath(pictures.first())).size(), QSize(512, 1600));

    // The xlsx export appends ".xlsx" to "counts". The "PK" check confirms a zip container, the
    // format xlsx workbooks use.
    const RunResult sheet = run({"xlsx", "--out", path("counts")});
    ASSERT_EQ(sheet.exitCode, 0) << sheet.err.toStdString();
    QFile workbook(path("counts.xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    EXPECT_EQ(workbook.read(2), QByteArray("PK"));
}

// The expected names come from the tile indices whose UseCount is above zero. They are sorted
// because entryList sorts by name, which puts "TileCard 10" before "TileCard 2".
TEST_F(ExportCommand, GuideCardsForEveryUsedTileIntoTheProjectFolder) {
    auto library = std::make_unique<TTilelib>();
    ASSERT_TRUE(library->LoadTilelib(LibDataFile(projectFolder())));
    QStringList expected;
    for (int t = 0; t < library->Count; ++t)
        if (library->items[t].UseCount > 0) expected << QStringLiteral("TileCard %1.jpg").arg(t);
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());

    const RunResult cards =
        run({"cards", "--seed", "3", "--indicators", "3", "--color", "#ff0000"});
    ASSERT_EQ(cards.exitCode, 0) << cards.err.toStdString();
    // Without --out, the cards go into a GuideCard folder inside the project folder.
    const QString folder = QDir(projectFolder()).filePath("GuideCard");
    EXPECT_EQ(filesIn(folder), expected);
    EXPECT_EQ(QImage(QDir(folder).filePath(expected.first())).size(), QSize(1800, 1200));

    // The run is repeated into another folder with the same seed. The last card must be
    // byte-identical, so the indicator marks depend only on the seed.
    const RunResult elsewhere = run({"cards", "--seed", "3", "--indicators", "3", "--color",
                                     "#ff0000", "--out", path("cards")});
    ASSERT_EQ(elsewhere.exitCode, 0);
    QFile a(QDir(folder).filePath(expected.last())),
        b(QDir(path("cards")).filePath(expected.last()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << "the same seed marks the same places";
}

// "--page 1,0" is read as X then Y, which is why the header says Page X1Y0. The extension ".txt"
// is added to "code".
TEST_F(ExportCommand, RobotCodeOfOnePageOrEveryPage) {
    const RunResult page =
        run({"robot", "--page", "1,0", "--tiles-per-page", "4x4", "--out", path("code")});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    QFile code(path("code.txt"));
    ASSERT_TRUE(code.open(QIODevice::ReadOnly));
    const QByteArray text = code.readAll();
    EXPECT_TRUE(text.startsWith("(** Page X1Y0  **)\r\n(***Feeder ID1  ==="))
        << text.left(80).data();
    EXPECT_TRUE(
        text.endsWith("(***Finished, return to zero pos ----------------------------------***)\r\n"
                      "g0 X0.00 Y0.00\r\n"));
    // Equal counts mean that every line ends in CRLF and none ends in a bare LF.
    EXPECT_EQ(text.count("\n"), text.count("\r\n"));
    EXPECT_TRUE(text.contains("g0 X-400.00 Y0.00\r\n"));

    // Lines starting with '#' are skipped. Each remaining line gives a feeder id and its X and Y
    // coordinates.
    WriteFile(path("feeders.txt"), "# feeder X Y\n1 7.5 -2\n");
    // With no --page every page is written. At 4 x 4 tiles per page, the 8 x 6 grid gives 8/4 = 2
    // columns and 6/4 rounded up = 2 rows, so four files.
    const RunResult all = run({"robot", "--tiles-per-page", "4x4", "--feeders", path("feeders.txt"),
                               "--out", path("robot")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(filesIn(path("robot")), (QStringList{"Robot_X0Y0.txt", "Robot_X0Y1.txt",
                                                   "Robot_X1Y0.txt", "Robot_X1Y1.txt"}));
    QFile first(QDir(path("robot")).filePath("Robot_X0Y0.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The last move uses the feeder's 7.5 and -2, printed with two decimals.
    EXPECT_TRUE(first.readAll().endsWith("g0 X7.50 Y-2.00\r\n"));
}

// Argument errors exit with 2 and file-system errors exit with 1. In every case the last error
// line must name what was wrong.
TEST_F(ExportCommand, BadInputGivesOneLineNamingIt) {
    WriteFile(path("notes.txt"), "not a folder");
    WriteFile(path("bad.txt"), "1 2\n");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString mentions;
    };
    const Case cases[] = {
        {{"workplan", "--pages", "0x2", "--out", path("p")}, 2, "at least 1"},
        {{"workplan", "--pages", "two", "--out", path("p")}, 2, "--pages"},
        {{"workplan", "--page-size", "1500", "--out", path("p")}, 2, "4000"},
        {{"workplan"}, 2, "--out"},
        {{"sketch", "--out", path("p")}, 2, "sketch"},
        {{"workplan", "--out", path("notes.txt") + "/sub"}, 1, "notes.txt"},
        {{"xlsx", "--out", path("notes.txt") + "/sub/x.xlsx"}, 1, "notes.txt"},
        {{"cards", "--indicators", "6"}, 2, "1 to 5"},
        {{"robot", "--tiles-per-page", "0x4", "--out", path("r")}, 2, "at least 1"},
        {{"robot", "--page", "-1,0", "--out", path("r")}, 2, "start at 0"},
        {{"robot", "--feeders", path("bad.txt"), "--out", path("r")}, 2, "line 1"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(LastLine(r.err).contains(c.mentions))
            << c.arguments.join(' ').toStdString() << " -> " << r.err.toStdString();
    }

    // A project path that does not exist exits with 1, and the error names the path.
    const RunResult missing = RunVerlanto(
        home_->path(), {"export", path("nowhere/Mosaic.Prj"), "stats", "--out", path("s")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(LastLine(missing.err).contains("nowhere")) << missing.err.toStdString();

    // Help goes to standard output and exits with 0.
    const RunResult help = RunVerlanto(home_->path(), {"export", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--tiles-per-page"));
}

// Only the project file and imagelib.dat are copied, so the picture files are missing. The
// workplan export must exit with 1 and name mainimage.jpg.
TEST_F(ExportCommand, AProjectWithoutItsPicturesIsNotComplete) {
    const QString copy = path("incomplete");
    QDir().mkpath(copy);
    for (const char* entry : {"Mosaic.Prj", "imagelib.dat"})
        ASSERT_TRUE(QFile::copy(QDir(projectFolder()).filePath(entry), QDir(copy).filePath(entry)));
    const RunResult r = RunVerlanto(home_->path(), {"export", QDir(copy).filePath("Mosaic.Prj"),
                                                    "workplan", "--out", path("p")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(LastLine(r.err).contains("mainimage.jpg")) << r.err.toStdString();
}
