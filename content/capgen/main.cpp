// capgen OUTDIR --count N --seed S [--size 480] [--quality 90]
// Writes OUTDIR/cap_0000.jpg, cap_0001.jpg ... : photographs of generated bottle caps for a tile
// library.

#include "capgen/CapDesign.h"
#include "capgen/CapPhoto.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// The parsed command line. Size and Quality are always overwritten, because the parser hands back
// each option's default text when the option is not given.
struct Settings {
    QString OutDir;
    int Count = 0;
    std::uint64_t Seed = 0;
    int Size = 480;
    int Quality = 90;
};

// Parses the option's text as a whole number and accepts it only within low..high inclusive. For
// example, an unset --size is read from its default "480" and passes 16..8192, while "abc" or
// "9000" prints the range and gives nullopt.
std::optional<long long> ReadNumber(const QCommandLineParser& parser, const QString& name,
                                    long long low, long long high) {
    bool ok = false;
    const long long value = parser.value(name).toLongLong(&ok);
    if (!ok || value < low || value > high) {
        std::fprintf(stderr, "capgen: --%s must be a whole number from %lld to %lld\n",
                     qPrintable(name), low, high);
        return std::nullopt;
    }
    return value;
}

std::optional<Settings> ReadSettings(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes photographs of generated bottle caps as JPEG files.");
    parser.addHelpOption();
    parser.addPositionalArgument("OUTDIR", "Folder for cap_0000.jpg, cap_0001.jpg, ...");
    parser.addOption({"count", "Number of caps.", "N"});
    parser.addOption({"seed", "Seed of the designs; the same seed gives the same caps.", "S"});
    parser.addOption({"size", "Width and height of each picture in pixels.", "PX", "480"});
    parser.addOption({"quality", "JPEG quality.", "Q", "90"});
    parser.process(app);

    // Exactly one folder and both required options must be present; otherwise the full help goes
    // to stderr and main exits with 2.
    if (parser.positionalArguments().size() != 1 || !parser.isSet("count") ||
        !parser.isSet("seed")) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }
    Settings s;
    s.OutDir = parser.positionalArguments().front();
    bool seedOk = false;
    // The seed is read apart from ReadNumber because a long long cannot hold seeds above 2^63-1.
    s.Seed = parser.value("seed").toULongLong(&seedOk);
    if (!seedOk) {
        std::fprintf(stderr, "capgen: --seed must be a whole number from 0 to 2^64-1\n");
        return std::nullopt;
    }
    // All three are read before any is checked, so every bad option gets its own message in one
    // run.
    const auto count = ReadNumber(parser, "count", 1, 1'000'000);
    const auto size = ReadNumber(parser, "size", 16, 8192);
    const auto quality = ReadNumber(parser, "quality", 1, 100);
    if (!count || !size || !quality) return std::nullopt;
    s.Count = static_cast<int>(*count);
    s.Size = static_cast<int>(*size);
    s.Quality = static_cast<int>(*quality);
    return s;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("capgen");
    const std::optional<Settings> settings = ReadSettings(app);
    // Exit code 2 means a bad command line, and 1 means the files could not be made.
    if (!settings) return 2;

    const QDir dir(settings->OutDir);
    // mkpath creates the folder together with any missing parents and also succeeds when it
    // already exists.
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "capgen: cannot create %s\n", qPrintable(settings->OutDir));
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    // The designs are made once, in order, from count and seed, so the same pair gives the same
    // caps. The parallel step below only reads them.
    const std::vector<CapDesign> designs = MakeCapDesigns(settings->Count, settings->Seed);
    // Each index names one design and one file. Threads never write to the same file, so the order
    // in which they finish does not matter.
    std::vector<int> indexes(designs.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    // This is atomic because the lambda runs on several threads at once. Capturing by reference is
    // sound because blockingMap returns only when every call has finished.
    std::atomic<int> failures{0};
    QtConcurrent::blockingMap(indexes, [&](int i) {
        const QString path = dir.filePath(CapPhotoFileName(i, settings->Count));
        QImageWriter writer(path, "jpg");
        writer.setQuality(settings->Quality);
        if (!writer.write(DrawCapPhoto(designs[i], settings->Size))) {
            std::fprintf(stderr, "capgen: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            ++failures;
        }
    });
    // One unwritten picture fails the whole run, but the pictures already written stay in the
    // folder.
    if (failures > 0) return 1;
    // The time covers both making the designs and writing every file.
    std::printf("capgen: wrote %d caps of %d x %d pixels to %s in %.1f s\n", settings->Count,
                settings->Size, settings->Size, qPrintable(dir.absolutePath()),
                timer.elapsed() / 1000.0);
    return 0;
}
