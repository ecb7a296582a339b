// The program run as a script would run it: a fresh home folder, the packaged content, a sample
// picture, and the project folder it writes.

#include "cli/CliRunner.h"
#include "engine/MosaicProject.h"
#include "output/ColorRange.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class CommandsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { home_ = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { home_.reset(); }

    static RunResult run(const QStringList& arguments) {
        return RunVerlanto(home_->path(), arguments);
    }

    static QString sample(const char* name) { return QDir(VERLANTO_SAMPLES).filePath(name); }
    QString path(const QString& name) const { return work_.filePath(name); }

    static QString lastLine(const QString& text) { return LastLine(text); }

    static std::unique_ptr<QTemporaryDir> home_;
    QTemporaryDir work_;
};

std::unique_ptr<QTemporaryDir> CommandsEndToEnd::home_;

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
    EXPECT_EQ(QFileInfo(QDir(out).filePath("Mosaic.Prj")).size(), 3424 + (6 + 1) * 8 * 2664);

    // Every cell holds a tile of the copied library, whose pictures lie in the folder.
    TMosaicProject project;
    TRenderOptions options = DefaultRenderOptions();
    ASSERT_TRUE(project.LoadProject(QDir(out).filePath("Mosaic.Prj"), options));
    const int tiles = ReadLibCount(LibDataFile(out));
    ASSERT_GT(tiles, 0);
    EXPECT_EQ(QDir(QDir(out).filePath("ready")).entryList(QDir::Files).size(), tiles);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 8; ++c) {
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
    ASSERT_TRUE(again.save(path("again.jpg"), "JPG"));
    again.load(path("again.jpg"));
    EXPECT_LT(meanDifference(saved, again), 1.0);
}

TEST_F(CommandsEndToEnd, SameSeedGivesTheSameMosaic) {
    const auto cellsOf = [&](const QString& out) {
        const RunResult r = run({"create", sample("chelsea.png"), "--out", out, "--grid", "6x5",
                                 "--cap-size", "20", "--seed", "123"});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile file(QDir(out).filePath("Mosaic.Prj"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().mid(528); // the folder path differs, the rest must not
    };
    EXPECT_EQ(cellsOf(path("a")), cellsOf(path("b")));
}

TEST_F(CommandsEndToEnd, BadInputGivesOneLineAndLeavesTheFolderAlone) {
    const QString good = path("good");
    ASSERT_EQ(
        run({"create", sample("astronaut.png"), "--out", good, "--grid", "5x5", "--cap-size", "10"})
            .exitCode,
        0);
    const QByteArray before = [&] {
        QFile f(QDir(good).filePath("Mosaic.Prj"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    QFile notPicture(path("notes.jpg"));
    ASSERT_TRUE(notPicture.open(QIODevice::WriteOnly));
    notPicture.write("plain text");
    notPicture.close();

    struct Case {
        QStringList arguments;
        int exitCode;
        const char* mentions;
    };
    const Case cases[] = {
        {{"create", path("missing.png"), "--out", good}, 1, "missing.png"},
        {{"create", path("notes.jpg"), "--out", good}, 1, "notes.jpg"},
        {{"create", sample("coffee.png"), "--out", good, "--library", "NoSuchLib"}, 1, "NoSuchLib"},
        {{"create", sample("coffee.png"), "--out", good, "--grid", "101x5"}, 2, "Tile Count"},
        {{"create", sample("coffee.png"), "--out", good, "--grid", "100x100", "--cap-size", "100"},
         1,
         "8000"},
        {{"create", sample("coffee.png"), "--out", path("notes.jpg") + "/sub"}, 1, "notes.jpg"},
        {{"render", QDir(good).filePath("Mosaic.Prj"), "--mode", "7", "--out", path("x.png")},
         2,
         "7"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(lastLine(r.err).contains(QLatin1String(c.mentions)))
            << c.arguments.join(' ').toStdString() << " -> " << r.err.toStdString();
    }
    QFile after(QDir(good).filePath("Mosaic.Prj"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(CommandsEndToEnd, ListsAndLibraryCommands) {
    const RunResult libraries = run({"libraries"});
    ASSERT_EQ(libraries.exitCode, 0) << libraries.err.toStdString();
    EXPECT_TRUE(libraries.out.contains("CapsLib2020_6R")) << libraries.out.toStdString();
    const RunResult patterns = run({"patterns"});
    ASSERT_EQ(patterns.exitCode, 0);
    EXPECT_TRUE(patterns.out.contains("20_Ellipse.pat"));
    EXPECT_EQ(patterns.out.trimmed().split('\n').size(), 5);

    const QString lib = path("mylib");
    const RunResult created = run({"library", "create", lib, "--name", "Mine", "--width", "20",
                                   "--height", "20", "--unit", "pixel"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    QStringList photos;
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
    const RunResult again = run(QStringList{"library", "add", lib} + photos);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(ReadLibCount(LibDataFile(lib)), 3) << "names already in the library are skipped";

    const RunResult notEmpty = run({"library", "create", lib});
    EXPECT_EQ(notEmpty.exitCode, 1);
    EXPECT_TRUE(lastLine(notEmpty.err).contains("not empty"));
}

TEST_F(CommandsEndToEnd, PackagedLibraryCoversEveryHueAtEveryValue) {
    ASSERT_EQ(run({"libraries"}).exitCode, 0);
    const QString folder =
        QDir(home_->path()).filePath("Verlanto Standard/Tilelibs/CapsLib2020_6R");
    auto lib = std::make_unique<TTilelib>();
    ASSERT_TRUE(lib->LoadTilelib(LibDataFile(folder)));
    EXPECT_GE(lib->Count, 360);
    const TColorRange range = CountLibraryColors(*lib);
    for (int hue = 0; hue < HueClasses - 1; ++hue)
        for (int value = 0; value < ToneClasses; ++value) {
            int caps = 0;
            for (int saturation = 0; saturation < ToneClasses; ++saturation)
                caps += range.hsvCount[hue][saturation][value];
            EXPECT_GT(caps, 0) << "hue class " << hue << ", value class " << value;
        }
}
