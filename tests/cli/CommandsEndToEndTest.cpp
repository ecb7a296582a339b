// The program run as a script would run it: a fresh home folder, the packaged content, a sample
// picture, and the project folder it writes.

#include "cli/CliRunner.h"
#include "engine/MosaicProject.h"
#include "output/ColorRange.h"
#include "output/DrawModes.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Runs the built program through RunVerlanto. One home folder is shared by the whole suite: it is
// made in SetUpTestSuite and removed in TearDownTestSuite, so each test sees what earlier runs
// left there. Each test gets a fresh work folder for the projects, libraries and pictures it
// writes.
class CommandsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { home_ = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { home_.reset(); }

    static RunResult run(const QStringList& arguments) {
        return RunVerlanto(home_->path(), arguments);
    }

    static QString sample(const char* name) { return QDir(VERLANTO_SAMPLES).filePath(name); }

    // A small mosaic of a sample picture, quick to make.
    static RunResult createSmall(const QString& out, const QStringList& extra = {}) {
        // The 5x5 grid with cap size 10 keeps the run short. Extra arguments are appended, so
        // callers can add flags such as --force.
        return run(QStringList{"create", sample("astronaut.png"), "--out", out, "--grid", "5x5",
                               "--cap-size", "10"} +
                   extra);
    }

    static QByteArray projectBytes(const QString& folder) {
        // ReadFile yields an empty array when the project file is missing, so comparing before and
        // after also catches a deleted file.
        return ReadFile(QDir(folder).filePath("Mosaic.Prj"));
    }
    QString path(const QString& name) const { return work_.filePath(name); }

    static QString lastLine(const QString& text) { return LastLine(text); }

    static std::unique_ptr<QTemporaryDir> home_;
    QTemporaryDir work_;
};

// The static member is defined here, once, outside the class.
std::unique_ptr<QTemporaryDir> CommandsEndToEnd::home_;

// Returns the mean absolute difference per colour channel, from 0 to 255; alpha is dropped by the
// RGB32 conversion. Both images must be the same size, which callers assert first. Example: on a
// 100x100 pair where only red differs, by 3 everywhere, the sum is 30000 and the result 30000 /
// 30000 = 1.0.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) +
                   std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

TEST_F(CommandsEndToEnd, CreateWritesAProjectThatRenderDrawsAgain) {
    const QString out = path("coffee-mosaic");
    // A faint blend with the source keeps the JPEG losses of mainimage.jpg out of the comparison.
    const RunResult created = run({"create", sample("coffee.png"), "--out", out, "--grid", "8x6",
                                   "--cap-size", "30", "--seed", "5", "--alpha-blend", "0.01"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    for (const char* entry : {"Mosaic.Prj", "imagelib.dat", "mainimage.jpg", "MosaicPicture.jpg"})
        EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(entry))) << entry;
    // For the 8x6 grid the expected size is 3424 + 7 × 8 × 2664 = 152608 bytes.
    EXPECT_EQ(QFileInfo(QDir(out).filePath("Mosaic.Prj")).size(), 3424 + (6 + 1) * 8 * 2664);

    // Every cell holds a tile of the copied library, whose pictures lie in the folder.
    TMosaicProject project;
    TRenderOptions options = DefaultRenderOptions();
    ASSERT_TRUE(project.LoadProject(QDir(out).filePath("Mosaic.Prj"), options));
    const int tiles = ReadLibCount(LibDataFile(out));
    ASSERT_GT(tiles, 0);
    // The project's "ready" folder holds exactly one file per tile of the copied library.
    EXPECT_EQ(QDir(QDir(out).filePath("ready")).entryList(QDir::Files).size(), tiles);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
            // Every cell must hold a tile, with TileID in [0, tiles): none is left empty or out of
            // the library's range.
            EXPECT_GE(project.Cells[r][c].TileID, 0);
            EXPECT_LT(project.Cells[r][c].TileID, tiles);
        }

    const QString rendered = path("again.png");
    const RunResult render =
        run({"render", QDir(out).filePath("Mosaic.Prj"), "--mode", "50", "--out", rendered});
    ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
    // MosaicPicture.jpg went through JPEG once: so does the rendered picture for the comparison.
    const QImage saved(QDir(out).filePath("MosaicPicture.jpg"));
    QImage again(rendered);
    ASSERT_EQ(saved.size(), again.size());
    // Saving the render as JPG and reloading it gives both pictures one pass through JPEG. Their
    // mean difference must then stay below 1 of 255.
    ASSERT_TRUE(again.save(path("again.jpg"), "JPG"));
    again.load(path("again.jpg"));
    EXPECT_LT(meanDifference(saved, again), 1.0);
}

TEST_F(CommandsEndToEnd, SameSeedGivesTheSameMosaic) {
    const auto cellsOf = [&](const QString& out) {
        const RunResult r = run({"create", sample("chelsea.png"), "--out", out, "--grid", "6x5",
                                 "--cap-size", "20", "--seed", "123"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // Per the comment, the first 528 bytes hold the folder path. Only the bytes after them are
        // compared.
        return projectBytes(out).mid(528); // the folder path differs, the rest must not
    };
    EXPECT_EQ(cellsOf(path("a")), cellsOf(path("b")));
}

TEST_F(CommandsEndToEnd, BadInputGivesOneLineAndLeavesTheFolderAlone) {
    const QString good = path("good");
    ASSERT_EQ(createSmall(good).exitCode, 0);
    // Every bad run below targets this good folder, and the final check shows none of them touched
    // its project.
    const QByteArray before = projectBytes(good);

    QFile notPicture(path("notes.jpg"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("plain text");
    notPicture.close();

    struct Case {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    };
    // Input problems exit 1: a missing or unreadable picture, or an output or library path under a
    // plain file. Bad options exit 2: an unknown library, grid or cell count out of range, a crop
    // outside the picture, an unknown pattern or a bad render mode. Each last line must contain
    // the given text.
    const Case cases[] = {
        {{"create", path("missing.png"), "--out", good}, 1, "missing.png"},
        {{"create", path("notes.jpg"), "--out", good}, 1, "notes.jpg"},
        {{"create", sample("coffee.png"), "--out", good, "--library", "NoSuchLib"}, 2, "NoSuchLib"},
        {{"create", sample("coffee.png"), "--out", good, "--grid", "101x5"}, 2, "Tile Count"},
        {{"create", sample("coffee.png"), "--out", good, "--grid", "100x100", "--cap-size", "100"},
         2,
         "8000"},
        {{"create", sample("coffee.png"), "--out", good, "--crop", "0,0,5000,10"}, 2, "--crop"},
        {{"create", sample("coffee.png"), "--out", good, "--pattern", "zigzag"}, 2, "zigzag"},
        {{"create", sample("coffee.png"), "--out", path("notes.jpg") + "/sub"}, 1, "notes.jpg"},
        {{"library", "create", path("notes.jpg") + "/lib"}, 1, "Not a directory"},
        {{"render", QDir(good).filePath("Mosaic.Prj"), "--mode", "7", "--out", path("x.png")},
         2,
         "7"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // Only the last line of standard error is checked, so earlier progress lines may precede
        // it.
        EXPECT_TRUE(lastLine(r.err).contains(QLatin1String(c.mentions)))
            << c.arguments.join(' ').toStdString() << " -> " << r.err.toStdString();
    }
    EXPECT_EQ(projectBytes(good), before);
}

TEST_F(CommandsEndToEnd, ListsAndLibraryCommands) {
    const RunResult libraries = run({"libraries"});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.err.toStdString();
    EXPECT_TRUE(libraries.out.contains("CapsLib2020_6R")) << libraries.out.toStdString();
    const RunResult patterns = run({"patterns"});
    ASSERT_EQ(patterns.exitCode, 0);
    EXPECT_TRUE(patterns.out.contains("20_Ellipse.pat"));
    // Exactly five patterns are listed, one per line.
    EXPECT_EQ(patterns.out.trimmed().split('\n').size(), 5);

    const QString lib = path("mylib");
    const RunResult created = run({"library", "create", lib, "--name", "Mine", "--width", "20",
                                   "--height", "20", "--unit", "pixel"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    QStringList photos;
    // Three photos filled with hues 0, 100 and 200 give the library three distinct tiles.
    for (int i = 0; i < 3; ++i) {
        QImage photo(60, 40, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 100, 200, 200));
        photos << path(QStringLiteral("photo%1.png").arg(i));
        ASSERT_TRUE(photo.save(photos.last()));
    }
    const RunResult added = run(QStringList{"library", "add", lib} + photos);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_EQ(ReadLibCount(LibDataFile(lib)), 3);
    EXPECT_TRUE(QFileInfo::exists(QDir(lib).filePath("preview.jpg")));
    // Adding the same photos again skips each by name. The count stays 3, "Skipped" is printed
    // three times, and the exit code is still 0.
    const RunResult again = run(QStringList{"library", "add", lib} + photos);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(ReadLibCount(LibDataFile(lib)), 3) << "names already in the library are skipped";
    EXPECT_EQ(again.out.count("Skipped"), 3) << again.out.toStdString();

    // Creating a library in a folder that already holds one exits 1 with "not empty".
    const RunResult notEmpty = run({"library", "create", lib});
    EXPECT_EQ(notEmpty.exitCode, 1);
    EXPECT_TRUE(lastLine(notEmpty.err).contains("not empty"));
}

TEST_F(CommandsEndToEnd, PackagedLibraryCoversEveryHueAtEveryValue) {
    // The run makes sure the packaged content is in the home folder before the library is read
    // from it directly.
    ASSERT_EQ(run({"libraries"}).exitCode, 0);
    const QString folder =
        QDir(home_->path()).filePath("Verlanto Standard/Tilelibs/CapsLib2020_6R");
    auto lib = std::make_unique<TTilelib>();
    ASSERT_TRUE(lib->LoadTilelib(LibDataFile(folder)));
    EXPECT_GE(lib->Count, 360);
    // The numbers on a plan lead straight to the photograph: tile 143 is cap_0143.jpg.
    for (int tile = 0; tile < lib->Count; ++tile)
        EXPECT_EQ(lib->itemName(tile), QStringLiteral("cap_%1.jpg").arg(tile, 4, 10, QChar('0')));
    const TColorRange range = CountLibraryColors(*lib);
    // For every hue class but the last, and every value class, the caps summed over all saturation
    // classes must be at least one.
    for (int hue = 0; hue < HueClasses - 1; ++hue)
        for (int value = 0; value < ToneClasses; ++value) {
            int caps = 0;
            for (int saturation = 0; saturation < ToneClasses; ++saturation)
                caps += range.hsvCount[hue][saturation][value];
            EXPECT_GT(caps, 0) << "hue class " << hue << ", value class " << value;
        }
}

// Damaged project files end with one line naming the problem, never with a crash or a picture
// of gigabytes.
TEST_F(CommandsEndToEnd, RenderRefusesDamagedProjectsWithOneLine) {
    const QString folder = path("damaged");
    ASSERT_EQ(
        run({"create", sample("chelsea.png"), "--out", folder, "--grid", "6x5", "--cap-size", "20"})
            .exitCode,
        0);
    const QString project = QDir(folder).filePath("Mosaic.Prj");
    const QByteArray good = ReadFile(project);
    // Overwrites the 8 bytes at offset with the double in the host's byte order, leaving the rest
    // of the good file as it was.
    const auto withDouble = [&good](int offset, double value) {
        QByteArray data = good;
        std::memcpy(data.data() + offset, &value, sizeof value);
        return data;
    };
    const struct {
        const char* what;
        QByteArray bytes;
        const char* mentions;
    } cases[] = {
        {"WidthPx 0", withDouble(496, 0), "width"},
        {"PreviewScale 100", withDouble(472, 100), "preview scale"},
        {"FullWidthF 40000", withDouble(384, 40000), "drawn width"},
        {"empty file", QByteArray(), "too short"},
    };
    for (const auto& c : cases) {
        WriteFile(project, c.bytes);
        // Each damaged file is rendered in three modes. Every run must exit 1, and standard error
        // must hold a single line naming the problem.
        for (const char* mode : {"0", "35", "50"}) {
            const RunResult r = run({"render", project, "--mode", mode, "--out", path("v.png")});
            EXPECT_EQ(r.exitCode, 1) << c.what << " mode " << mode;
            // After trimming, no newline remains, which means exactly one line.
            EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
            EXPECT_TRUE(lastLine(r.err).contains(QLatin1String(c.mentions)))
                << c.what << " -> " << r.err.toStdString();
        }
    }
}

TEST_F(CommandsEndToEnd, RingsNeedingMoreCellsThanAMosaicHoldsAreRefusedAndCountsAreTrue) {
    // So small a tangent would need more ring cells than allowed. The run exits 2, mentions 10000,
    // and no output folder is made.
    const RunResult tiny = run({"create", sample("coffee.png"), "--out", path("tiny"), "--rings",
                                "--tangent", "0.00000001"});
    EXPECT_EQ(tiny.exitCode, 2);
    EXPECT_TRUE(lastLine(tiny.err).contains("10000")) << tiny.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("tiny")));

    const RunResult rings = run({"create", sample("coffee.png"), "--out", path("rings"), "--rings",
                                 "--circles", "10", "--cap-size", "20"});
    ASSERT_EQ(rings.exitCode, 0) << rings.err.toStdString();
    auto project = std::make_unique<TMosaicProject>();
    TRenderOptions options = DefaultRenderOptions();
    ASSERT_TRUE(project->LoadProject(QDir(path("rings")).filePath("Mosaic.Prj"), options));
    // The cell count printed on standard output must equal AddonTilesCount stored in the written
    // project.
    EXPECT_TRUE(
        rings.out.contains(QStringLiteral("Mosaic of %1 cells").arg(project->cfg.AddonTilesCount)))
        << rings.out.toStdString();
}

TEST_F(CommandsEndToEnd, CreateLeavesAnotherLibrarysFolderAlone) {
    const QString lib = path("theirlib");
    ASSERT_EQ(run({"library", "create", lib, "--name", "Theirs", "--unit", "pixel"}).exitCode, 0);
    const QByteArray before = ReadFile(LibDataFile(lib));
    // The output folder is a library's folder, so create must refuse with exit 1. Its imagelib.dat
    // must keep the same bytes, and no project file may appear.
    const RunResult r =
        run({"create", sample("coffee.png"), "--out", lib, "--grid", "5x5", "--cap-size", "10"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(lastLine(r.err).contains("theirlib")) << r.err.toStdString();
    EXPECT_EQ(ReadFile(LibDataFile(lib)), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(lib).filePath("Mosaic.Prj")));
}

TEST_F(CommandsEndToEnd, ADamagedLibraryFileIsNamedAndNeverRewritten) {
    const QString lib = path("cutlib");
    ASSERT_EQ(run({"library", "create", lib, "--name", "Cut", "--unit", "pixel"}).exitCode, 0);
    const QString data = LibDataFile(lib);
    // Truncating imagelib.dat to zero bytes damages it. Adding must then fail, name the file, and
    // leave it at size 0.
    ASSERT_TRUE(QFile::resize(data, 0));
    QImage photo(40, 40, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(path("red.png")));
    const RunResult r = run({"library", "add", lib, path("red.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(lastLine(r.err).contains("imagelib.dat")) << r.err.toStdString();
    EXPECT_TRUE(lastLine(r.err).contains("damaged")) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(data).size(), 0) << "the damaged file is not rewritten";
}

TEST_F(CommandsEndToEnd, UnknownWordsAndBadArgumentsExitTwoWithOneLine) {
    // Every usage error must exit 2, print nothing on standard output, and print one line starting
    // with "verlanto: ".
    const QStringList cases[] = {
        {"crate", sample("coffee.png")},
        {"--frobnicate"},
        {"library"},
        {"library", "frob"},
        {"create", sample("coffee.png"), "--out", path("x"), "--frobnicate"},
        {"create", sample("coffee.png"), "--out", path("x"), "--grid", "4x4"},
        {"render"},
        {"render", path("x.Prj"), "--mode", "7", "--out", path("x.png")},
        {"libraries", "extra"},
        {"library", "create", path("lib"), "--unit", "cm"},
        {"library", "create", path("lib"), "--name", ""},
        {"library", "add", path("lib")},
        {"content", "frob"},
        {"export", path("x.Prj")},
    };
    for (const QStringList& arguments : cases) {
        const RunResult r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(' ').toStdString() << ": "
                                 << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.startsWith("verlanto: ")) << r.err.toStdString();
    }
    // The unknown word is quoted back in single quotes.
    EXPECT_TRUE(run({"crate", "x.png"}).err.contains("'crate'"));
    EXPECT_TRUE(
        run({"create", "x.png", "--out", "d", "--frobnicate"}).err.contains("'--frobnicate'"));
    // The runs naming path("x") as output never create it.
    EXPECT_FALSE(QFileInfo::exists(path("x"))) << "nothing is written on a bad argument";
}

TEST_F(CommandsEndToEnd, EveryCommandsHelpNamesIt) {
    const QStringList commands[] = {
        {"create"},
        {"render"},
        {"export"},
        {"library", "create"},
        {"library", "add"},
        {"libraries"},
        {"patterns"},
        {"content", "list"},
        {"content", "install"},
    };
    // Each command's help exits 0, starts with "Usage: verlanto <words> [options]" and mentions
    // --quiet.
    for (const QStringList& command : commands) {
        const RunResult r = run(command + QStringList{"--help"});
        EXPECT_EQ(r.exitCode, 0) << command.join(' ').toStdString();
        EXPECT_TRUE(r.out.startsWith("Usage: verlanto " + command.join(' ') + " [options]"))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("--quiet")) << command.join(' ').toStdString();
    }
    // Help for a command group lists each subcommand as "verlanto <group> <subcommand>".
    for (const QStringList& group :
         {QStringList{"library", "create", "add"}, QStringList{"content", "list", "install"}}) {
        const RunResult r = run({group[0], "--help"});
        EXPECT_EQ(r.exitCode, 0) << group[0].toStdString();
        for (const QString& command : group.mid(1))
            EXPECT_TRUE(r.out.contains("verlanto " + group[0] + ' ' + command))
                << r.out.toStdString();
    }

    // simplified collapses whitespace, so a mode's description wrapped over lines still matches as
    // "<mode> <description>".
    const QString render = run({"render", "--help"}).out.simplified();
    for (const ViewMode& mode : ViewModes)
        EXPECT_TRUE(render.contains(QStringLiteral("%1 %2").arg(mode.mode).arg(mode.description)))
            << mode.mode << ": " << render.toStdString();

    const RunResult program = run({"--help"});
    EXPECT_EQ(program.exitCode, 0);
    for (const char* command :
         {"create", "render", "export", "library", "libraries", "patterns", "content"})
        EXPECT_TRUE(program.out.contains(QStringLiteral("verlanto %1").arg(command))) << command;
}

TEST_F(CommandsEndToEnd, CreatePrintsSeedAndCropAndKeepsThePicturesAspect) {
    const QString out = path("aspect");
    const RunResult r =
        run({"create", sample("coffee.png"), "--out", out, "--grid", "20x", "--cap-size", "20"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    static const QRegularExpression seedLine("^Seed: (\\d+)$", QRegularExpression::MultilineOption);
    static const QRegularExpression cropLine(
        "^Crop: ([-\\d.e]+),([-\\d.e]+),([-\\d.e]+),([-\\d.e]+)$",
        QRegularExpression::MultilineOption);
    const auto seed = seedLine.match(r.out);
    const auto crop = cropLine.match(r.out);
    ASSERT_TRUE(seed.hasMatch()) << r.out.toStdString();
    ASSERT_TRUE(crop.hasMatch()) << r.out.toStdString();

    TMosaicProject project;
    TRenderOptions options = DefaultRenderOptions();
    ASSERT_TRUE(project.LoadProject(QDir(out).filePath("Mosaic.Prj"), options));
    EXPECT_EQ(project.cfg.Hcc, 20);
    const QImage picture(sample("coffee.png"));
    const double pictureAspect = double(picture.width()) / picture.height();
    const double mosaicAspect = project.cfg.FullWidthF / project.cfg.FullHeightF;
    // One row more or less changes the aspect by about a row's share.
    EXPECT_LT(std::abs(std::log(mosaicAspect / pictureAspect)), 1.0 / project.cfg.Vcc)
        << project.cfg.Vcc << " rows";

    // The printed crop lies inside the picture, and its aspect matches the mosaic's within 0.01.
    const double left = crop.captured(1).toDouble(), top = crop.captured(2).toDouble();
    const double right = crop.captured(3).toDouble(), bottom = crop.captured(4).toDouble();
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(right, picture.width());
    EXPECT_LE(bottom, picture.height());
    EXPECT_NEAR((right - left) / (bottom - top), mosaicAspect, 0.01);

    // The printed seed repeats the run.
    const auto cells = [](const QString& folder) { return projectBytes(folder).mid(528); };
    const QString again = path("again");
    const RunResult repeated = run({"create", sample("coffee.png"), "--out", again, "--grid", "20x",
                                    "--cap-size", "20", "--seed", seed.captured(1)});
    ASSERT_EQ(repeated.exitCode, 0) << repeated.err.toStdString();
    // A seed given on the command line is not printed again, yet reusing the printed seed must
    // give the same cells.
    EXPECT_FALSE(repeated.out.contains("Seed:")) << "a given seed is not repeated back";
    EXPECT_EQ(cells(out), cells(again));
}

TEST_F(CommandsEndToEnd, QuietShowsOnlyProblems) {
    const QStringList create{"create", sample("chelsea.png"), "--out", path("q"), "--grid",
                             "6x5",    "--cap-size",          "20"};
    const RunResult loud = run(create);
    ASSERT_EQ(loud.exitCode, 0);
    // Progress text such as "Search" goes to standard error. With --quiet that stream stays empty,
    // while the "written to" line still reaches standard output.
    EXPECT_TRUE(loud.err.contains("Search")) << loud.err.toStdString();
    const RunResult quiet = run(create + QStringList{"--quiet"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(quiet.out.contains("written to"));
    // -q is the short form of --quiet.
    EXPECT_EQ(run({"libraries", "-q"}).err, "");
}

TEST_F(CommandsEndToEnd, CreateRefusesAnEmptyLibraryAndWarnsOfEmptyCells) {
    const QString lib = path("two");
    ASSERT_EQ(run({"library", "create", lib, "--width", "20", "--height", "20", "--unit", "pixel"})
                  .exitCode,
              0);
    const RunResult empty =
        run({"create", sample("coffee.png"), "--out", path("e"), "--library", lib});
    // A library with no tiles is refused with exit 1 before any output folder is made.
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(lastLine(empty.err).contains("has no tiles")) << empty.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("e")));

    for (int i = 0; i < 2; ++i) {
        QImage photo(30, 30, QImage::Format_RGB32);
        photo.fill(i ? Qt::red : Qt::blue);
        ASSERT_TRUE(photo.save(path(QStringLiteral("c%1.png").arg(i))));
    }
    ASSERT_EQ(run({"library", "add", lib, path("c0.png"), path("c1.png")}).exitCode, 0);
    const RunResult limited = run({"create", sample("coffee.png"), "--out", path("l"), "--library",
                                   lib, "--grid", "10x10", "--repeat-max", "3", "-q"});
    ASSERT_EQ(limited.exitCode, 0) << limited.err.toStdString();
    EXPECT_TRUE(limited.err.contains("cells have no tile: the repeat limit"))
        << limited.err.toStdString();
    TMosaicProject project;
    TRenderOptions options = DefaultRenderOptions();
    ASSERT_TRUE(project.LoadProject(QDir(path("l")).filePath("Mosaic.Prj"), options));
    int empties = 0, cells = 0;
    // Only enabled cells count, both toward the total and toward the empty cells.
    project.forEachCell([&](const TCell& c) {
        if (!c.enable) return;
        ++cells;
        empties += c.TileID < 0;
    });
    EXPECT_EQ(empties, cells - 6);
    EXPECT_TRUE(limited.err.contains(QStringLiteral("%1 of %2 cells").arg(empties).arg(cells)));
}

TEST_F(CommandsEndToEnd, CreateWritesIntoAForeignFolderOnlyWithForce) {
    const QString folder = path("mine");
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFile(QDir(folder).filePath("notes.txt"), "mine");
    // A folder holding unrelated files is refused without --force. The message names the flag, and
    // no project is written.
    const RunResult refused = createSmall(folder);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(lastLine(refused.err).contains("--force")) << refused.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Mosaic.Prj")));

    // With --force the project is written and the unrelated file is kept. The folder then counts
    // as a project folder, so the next run needs no flag.
    ASSERT_EQ(createSmall(folder, {"--force"}).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("Mosaic.Prj")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("notes.txt")));
    EXPECT_EQ(createSmall(folder).exitCode, 0) << "a project folder may be written again";
}

TEST_F(CommandsEndToEnd, RenderSaysWhenAFileIsNoProject) {
    const QString out = path("p");
    ASSERT_EQ(createSmall(out).exitCode, 0);
    const QByteArray bytes = projectBytes(out);
    ASSERT_FALSE(bytes.isEmpty());
    const auto write = [&](const QString& name, const QByteArray& content) {
        WriteFile(path(name), content);
        return path(name);
    };
    // A file shorter or longer than the real project, a short text and a PNG are all refused the
    // same way. Both the shorter and the longer file fail, so the size must match exactly.
    const QString cases[] = {
        write("short.Prj", bytes.left(bytes.size() - 100)),
        write("long.Prj", bytes + QByteArray(10, 'x')),
        write("tiny.Prj", "plain text"),
        sample("coffee.png"),
    };
    for (const QString& file : cases) {
        const RunResult r = run({"render", file, "--out", path("v.png")});
        EXPECT_EQ(r.exitCode, 1) << file.toStdString();
        EXPECT_TRUE(lastLine(r.err).contains("is not a project file")) << r.err.toStdString();
    }
    // No refused render leaves a picture behind.
    EXPECT_FALSE(QFileInfo::exists(path("v.png")));
}

TEST_F(CommandsEndToEnd, LibraryAddTakesFoldersAndGoesOnPastUnreadablePhotos) {
    const QString lib = path("lib");
    ASSERT_EQ(run({"library", "create", lib, "--width", "20", "--height", "20", "--unit", "pixel"})
                  .exitCode,
              0);
    const QString photos = path("photos");
    ASSERT_TRUE(QDir().mkpath(photos));
    for (int i = 0; i < 4; ++i) {
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(QColor::fromHsv(i * 80, 200, 200));
        ASSERT_TRUE(photo.save(QDir(photos).filePath(QStringLiteral("p%1.png").arg(i))));
    }
    WriteFile(QDir(photos).filePath("broken.jpg"), "no picture");

    // The folder argument adds its four PNGs, while broken.jpg and missing.png fail. That makes 2
    // failures out of 6 inputs. The run exits 1, but the four good tiles are kept.
    const RunResult added = run({"library", "add", lib, photos, path("missing.png")});
    EXPECT_EQ(added.exitCode, 1);
    EXPECT_EQ(ReadLibCount(LibDataFile(lib)), 4) << "the good photographs are kept";
    EXPECT_TRUE(added.out.contains("4 tiles added")) << added.out.toStdString();
    EXPECT_TRUE(added.err.contains("broken.jpg")) << added.err.toStdString();
    EXPECT_TRUE(added.err.contains("missing.png")) << added.err.toStdString();
    EXPECT_TRUE(lastLine(added.err).contains("2 of 6")) << added.err.toStdString();

    // A single photo already in the library is skipped by name, reported as "Skipped", and the run
    // exits 0.
    const RunResult again = run({"library", "add", lib, QDir(photos).filePath("p1.png")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.contains("Skipped")) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("p1.png"));
}
