// The program run as a script would run it: a fresh home folder, the packaged content, a sample
// picture, and the project folder it writes.

#include "engine/MosaicProject.h"
#include "output/ColorRange.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

struct RunResult {
    int exitCode;
    QString out;
    QString err;
};

class CommandsEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { home_ = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { home_.reset(); }

    static RunResult run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VERLANTO_HOME", home_->path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.start(VERLANTO_BINARY, arguments);
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    static QString sample(const char* name) { return QDir(VERLANTO_SAMPLES).filePath(name); }
    QString path(const QString& name) const { return work_.filePath(name); }

    // The last line of standard error: the one that names the problem.
    static QString lastLine(const QString& text) { return text.trimmed().split(u'\n').last(); }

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

namespace {

QByteArray readFile(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Damaged project files end with one line naming the problem, never with a crash or a picture
// of gigabytes.
TEST_F(CommandsEndToEnd, RenderRefusesDamagedProjectsWithOneLine) {
    const QString folder = path("damaged");
    ASSERT_EQ(
        run({"create", sample("chelsea.png"), "--out", folder, "--grid", "6x5", "--cap-size", "20"})
            .exitCode,
        0);
    const QString project = QDir(folder).filePath("Mosaic.Prj");
    const QByteArray good = readFile(project);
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
        writeFile(project, c.bytes);
        for (const char* mode : {"0", "35", "50"}) {
            const RunResult r = run({"render", project, "--mode", mode, "--out", path("v.png")});
            EXPECT_EQ(r.exitCode, 1) << c.what << " mode " << mode;
            EXPECT_EQ(r.err.trimmed().count('\n'), 0) << r.err.toStdString();
            EXPECT_TRUE(lastLine(r.err).contains(QLatin1String(c.mentions)))
                << c.what << " -> " << r.err.toStdString();
        }
    }
}

TEST_F(CommandsEndToEnd, RingsNeedingMoreCellsThanAMosaicHoldsAreRefusedAndCountsAreTrue) {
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
    EXPECT_TRUE(
        rings.out.contains(QStringLiteral("Mosaic of %1 cells").arg(project->cfg.AddonTilesCount)))
        << rings.out.toStdString();
}

TEST_F(CommandsEndToEnd, CreateLeavesAnotherLibrarysFolderAlone) {
    const QString lib = path("theirlib");
    ASSERT_EQ(run({"library", "create", lib, "--name", "Theirs", "--unit", "pixel"}).exitCode, 0);
    const QByteArray before = readFile(LibDataFile(lib));
    const RunResult r =
        run({"create", sample("coffee.png"), "--out", lib, "--grid", "5x5", "--cap-size", "10"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(lastLine(r.err).contains("theirlib")) << r.err.toStdString();
    EXPECT_EQ(readFile(LibDataFile(lib)), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(lib).filePath("Mosaic.Prj")));
}

TEST_F(CommandsEndToEnd, ADamagedLibraryFileIsNamedAndNeverRewritten) {
    const QString lib = path("cutlib");
    ASSERT_EQ(run({"library", "create", lib, "--name", "Cut", "--unit", "pixel"}).exitCode, 0);
    const QString data = LibDataFile(lib);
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
