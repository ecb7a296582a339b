// The commands of the quality score, the stock and the views beyond the numbered ones, run as a
// script would run them.

#include "cli/CliSuite.h"

#include "tilelib/TileLibFolder.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

// Fixture for the stock, score and render-view commands, built on a small library.
class QualityCommands : public CliSuite {
protected:
    // A library of three caps in three colours.
    QString threeCapLibrary() {
        // Library "Three" with 20 x 20 pixel tiles, filled from three one-colour photographs so
        // that tiles 0, 1 and 2 are known.
        const QString lib = path("caps");
        EXPECT_EQ(run({"library", "create", lib, "--name", "Three", "--width", "20", "--height",
                       "20", "--unit", "pixel"})
                      .exitCode,
                  0);
        QStringList photos;
        const QColor colours[] = {QColor(200, 60, 40), QColor(40, 90, 200), QColor(230, 210, 180)};
        for (int i = 0; i < 3; ++i) {
            QImage photo(40, 40, QImage::Format_RGB32);
            photo.fill(colours[i]);
            photos << path(QStringLiteral("cap%1.png").arg(i));
            EXPECT_TRUE(photo.save(photos.last()));
        }
        EXPECT_EQ(run(QStringList{"library", "add", lib} + photos).exitCode, 0);
        return lib;
    }

    // Returns the file's text, or an empty string if it can't be opened.
    static QString file(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

TEST_F(QualityCommands, LibraryStockSetsExportsAndImports) {
    const QString lib = threeCapLibrary();
    // A library with no stock lists every tile with an owned count of 0.
    const RunResult none = run({"library", "stock", lib});
    ASSERT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, "Tile ID,Owned,File Name\n0,0,cap0.png\n1,0,cap1.png\n2,0,cap2.png\n");
    // Listing the stock must not create the stock file.
    EXPECT_FALSE(QFileInfo::exists(StockFile(lib))) << "reading writes nothing";

    // --set can be repeated, and each use changes one tile's count.
    const RunResult set = run({"library", "stock", lib, "--set", "0=4", "--set", "2=1"});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_TRUE(set.out.contains("0,4,cap0.png\n1,0,cap1.png\n2,1,cap2.png\n"));
    EXPECT_TRUE(QFileInfo::exists(StockFile(lib)));

    const QString csv = path("stock.csv");
    const RunResult exported = run({"library", "stock", lib, "--csv", csv});
    ASSERT_EQ(exported.exitCode, 0);
    // The export reports the total of caps owned: 4 + 0 + 1 = 5.
    EXPECT_TRUE(exported.out.contains("5 caps"));
    QString edited = file(csv);
    edited.replace("1,0,cap1.png", "1,9,cap1.png");
    WriteFile(csv, edited.toUtf8());
    // The import brings in 1,9 from the edited CSV, and the --set in the same run gives 2,3,
    // replacing the 1 from the file.
    const RunResult imported = run({"library", "stock", lib, "--import", csv, "--set", "2=3"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("0,4,cap0.png\n1,9,cap1.png\n2,3,cap2.png\n"));

    struct Case {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    };
    WriteFile(path("bad.csv"), "0,1\n1,-2\n");
    // Bad arguments end with exit code 2, and problems with the library or the files it reads end
    // with exit code 1. The 11-digit values test an ID and a count too large for the parser, and
    // 1000001 is refused as above the count limit.
    const Case cases[] = {
        {{"library", "stock", lib, "--set", "5=1"}, 2, "no tile 5"},
        {{"library", "stock", lib, "--set", "1=x"}, 2, "ID=N"},
        {{"library", "stock", lib, "--set", "99999999999=1"}, 2, "no tile 99999999999"},
        {{"library", "stock", lib, "--set", "1=99999999999"}, 2, "count must be from 0"},
        {{"library", "stock", lib, "--set", "1=1000001"}, 2, "count must be from 0"},
        {{"library", "stock", lib, "--import", "/dev/zero"}, 1, "not a file"},
        {{"library", "stock", lib, "--import", path("bad.csv")}, 1, "Line 2"},
        {{"library", "stock", path("nothing")}, 1, "not a tile library"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(LastLine(r.err).contains(QLatin1String(c.mentions))) << r.err.toStdString();
    }
    // After all the refused runs, the stock must still show the imported 9 for tile 1.
    EXPECT_TRUE(run({"library", "stock", lib}).out.contains("1,9,cap1.png"))
        << "refused changes leave the stock as it was";

    // A damaged stock file makes even a plain listing fail, with a last line that points to
    // --reset.
    WriteFile(StockFile(lib), "not a stock");
    const RunResult damaged = run({"library", "stock", lib});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_TRUE(LastLine(damaged.err).contains("--reset")) << damaged.err.toStdString();
    // --reset drops the damaged stock and starts from zero, and the --set in the same run is then
    // applied.
    const RunResult reset = run({"library", "stock", lib, "--reset", "--set", "2=5"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err.toStdString();
    EXPECT_EQ(reset.out, "Tile ID,Owned,File Name\n0,0,cap0.png\n1,0,cap1.png\n2,5,cap2.png\n");
    TileStock fresh;
    // Loading the stock directly must give the same counts as the command printed.
    ASSERT_TRUE(fresh.load(lib));
    EXPECT_EQ(fresh.counts(3), (std::vector<std::int32_t>{0, 0, 5}));

    // Both commands must print their own usage line for --help and exit with 0.
    for (const QStringList& command : {QStringList{"library", "stock"}, QStringList{"score"}}) {
        const RunResult help = run(command + QStringList{"--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith("Usage: verlanto " + command.join(' ') + " [options]"))
            << help.out.toStdString();
    }
}

TEST_F(QualityCommands, CreateWithEveryExtraThenScoreAndTheNewViews) {
    const QString lib = threeCapLibrary();
    // 10 caps of each of the three tiles make 30 caps in stock.
    ASSERT_EQ(
        run({"library", "stock", lib, "--set", "0=10", "--set", "1=10", "--set", "2=10"}).exitCode,
        0);
    const QString out = path("mosaic");
    // With --use-stock, the 8 x 5 grid has 40 cells but only 30 caps, so the output below expects
    // "10 cells left empty".
    const RunResult created =
        run({"create", sample("coffee.png"), "--out", out, "--library", lib, "--grid", "8x5",
             "--cap-size", "20", "--seed", "1", "--use-stock", "--optimise", "--match", "lab",
             "--grout-color", "auto"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    for (const char* says : {"Stock: 10 cells left empty", "Optimise: total difference",
                             "Grout colour: #", "Score (CIEDE2000", "as built:"})
        EXPECT_TRUE(created.out.contains(QLatin1String(says))) << says << "\n"
                                                               << created.out.toStdString();
    EXPECT_TRUE(QFileInfo::exists(StockFile(out))) << "the stock travels with the project";

    const QString project = QDir(out).filePath("Mosaic.Prj");
    const QString swatches = path("collect.png");
    // Score with the three worst cells, a shopping list of four caps, and a swatch picture written
    // to collect.png.
    const RunResult scored = run(
        {"score", project, "--worst", "3", "--shopping", "--count", "4", "--swatches", swatches});
    ASSERT_EQ(scored.exitCode, 0) << scored.err.toStdString();
    const QStringList lines = scored.out.trimmed().split('\n');
    EXPECT_TRUE(lines[0].startsWith("Score (CIEDE2000"));
    EXPECT_TRUE(scored.out.contains("Worst cells (as-built difference):\n  column "));
    EXPECT_TRUE(scored.out.contains("Caps to collect next:"));
    EXPECT_FALSE(QImage(swatches).isNull());
    // The score printed by create is the score of the saved project, apart from the JPEG losses
    // of mainimage.jpg.
    const auto builtMean = [](const QString& text) {
        const int at = text.indexOf("as built: ") + 10;
        return text.mid(at, text.indexOf(' ', at) - at).toDouble();
    };
    EXPECT_NEAR(builtMean(scored.out), builtMean(created.out), 0.5);

    const RunResult built =
        run({"render", project, "--mode", "as-built", "--out", path("built.png")});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    const RunResult heat =
        run({"render", project, "--mode", "heat-map", "--out", path("heat.png")});
    ASSERT_EQ(heat.exitCode, 0) << heat.err.toStdString();
    const QImage builtPicture(path("built.png")), heatPicture(path("heat.png"));
    EXPECT_EQ(heatPicture.width(), builtPicture.width());
    // The heat map is as wide as the as-built picture and taller, because its legend is drawn
    // below it.
    EXPECT_GT(heatPicture.height(), builtPicture.height()) << "the legend goes under the map";

    // A create with --use-stock but without the stocked library must fail, and its last line must
    // mention the stock.
    const RunResult noStock = run(
        {"create", sample("coffee.png"), "--out", path("other"), "--grid", "5x5", "--use-stock"});
    EXPECT_EQ(noStock.exitCode, 1);
    EXPECT_TRUE(LastLine(noStock.err).contains("stock"));
}
