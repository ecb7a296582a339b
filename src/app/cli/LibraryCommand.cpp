// verlanto library create FOLDER ... and verlanto library add FOLDER PHOTO...: the new-library
// window and the library editor's add and save, without windows.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

struct UnitChoice {
    const char* word;
    std::int32_t unit;
};
constexpr UnitChoice Units[] = {
    {"inch", TileUnitInch}, {"mm", TileUnitMillimetre}, {"pixel", TileUnitPixel}};

int createLibrary(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("library create"),
                          QStringLiteral("Creates an empty tile library in FOLDER."));
    QCommandLineParser& p = command.parser;
    p.addPositionalArgument(QStringLiteral("folder"),
                            QStringLiteral("A new or empty folder for the library."));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Tile Lib Name."),
                                  QStringLiteral("name"), QStringLiteral("Untitled Image Lib"));
    const QCommandLineOption width(QStringLiteral("width"),
                                   QStringLiteral("Tile width, above 0 to 400 (default 40)."),
                                   QStringLiteral("w"), QStringLiteral("40"));
    const QCommandLineOption height(QStringLiteral("height"),
                                    QStringLiteral("Tile height, above 0 to 400 (default 40)."),
                                    QStringLiteral("h"), QStringLiteral("40"));
    const QCommandLineOption unit(QStringLiteral("unit"),
                                  QStringLiteral("mm, inch or pixel (default mm)."),
                                  QStringLiteral("unit"), QStringLiteral("mm"));
    const QCommandLineOption dpi(QStringLiteral("dpi"),
                                 QStringLiteral("Sample Image DPI, above 0 to 600 (default 200)."),
                                 QStringLiteral("dpi"), QStringLiteral("200"));
    for (const auto* option : {&name, &width, &height, &unit, &dpi}) p.addOption(*option);
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    const auto number = [&](const QCommandLineOption& option, double high, double& value) {
        bool ok = false;
        value = p.value(option).toDouble(&ok);
        return ok && value > 0 && value <= high;
    };
    double w = 0, h = 0, d = 0;
    if (!number(width, 400, w) || !number(height, 400, h))
        return context.fail(QStringLiteral("--width and --height must lie above 0 and up to 400."),
                            ExitCode::BadArguments);
    if (!number(dpi, 600, d))
        return context.fail(QStringLiteral("--dpi must lie above 0 and up to 600."),
                            ExitCode::BadArguments);
    const auto chosen = std::find_if(std::begin(Units), std::end(Units), [&](const UnitChoice& u) {
        return p.value(unit).compare(QLatin1String(u.word), Qt::CaseInsensitive) == 0;
    });
    if (chosen == std::end(Units))
        return context.fail(QStringLiteral("--unit must be mm, inch or pixel."),
                            ExitCode::BadArguments);
    const QString libraryName = p.value(name).trimmed();
    if (libraryName.isEmpty())
        return context.fail(QStringLiteral("Please give your image lib a NAME!"),
                            ExitCode::BadArguments);
    const TileSizeSettings size = SampleImageSize(float(w), float(h), chosen->unit, float(d));
    if (size.widthPx < 1 || size.heightPx < 1)
        return context.fail(QStringLiteral("The tile pictures would have no pixels."),
                            ExitCode::BadArguments);

    const QString folder = QFileInfo(p.positionalArguments().first()).absoluteFilePath();
    const QDir dir(folder);
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return context.fail(
            QStringLiteral("The folder is not empty, Please select an empty folder"));
    if (!QDir().mkpath(folder))
        return context.fail(
            QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder)));
    auto lib = std::make_unique<TTilelib>();
    if (IoResult created = CreateTileLib(*lib, folder, libraryName, size); !created)
        return context.fail(created.message);
    CommandContext::print(QStringLiteral("Library \"%1\" created in %2 (tiles of %3 x %4 pixels)")
                              .arg(libraryName, QDir::toNativeSeparators(folder))
                              .arg(size.widthPx)
                              .arg(size.heightPx));
    return ExitCode::Done;
}

int addToLibrary(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(
        QStringLiteral("library add"),
        QStringLiteral("Adds photographs to the library in FOLDER, saves it and redraws its "
                       "preview. A photograph whose name is already a tile's is skipped."));
    command.parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The library."));
    command.parser.addPositionalArgument(QStringLiteral("photos"),
                                         QStringLiteral("Photographs to add."),
                                         QStringLiteral("photo..."));
    const QCommandLineOption findCap(
        QStringLiteral("find-cap"),
        QStringLiteral("Centre on the cap: cut each photograph square around the cap found in it "
                       "first (a photograph without one is added whole and named)."));
    command.parser.addOption(findCap);
    command.parse(arguments, context, 2, std::numeric_limits<qsizetype>::max());
    if (command.exitCode) return *command.exitCode;

    QStringList photos = command.parser.positionalArguments();
    const QString folder = photos.takeFirst();
    if (!IsTileLibFolder(folder))
        return context.fail(
            QStringLiteral("%1 is not a tile library.").arg(QDir::toNativeSeparators(folder)));
    for (const QString& photo : photos)
        if (!QFileInfo(photo).isFile())
            return context.fail(QStringLiteral("The picture %1 does not exist.")
                                    .arg(QDir::toNativeSeparators(photo)));
    auto lib = std::make_unique<TTilelib>();
    if (IoResult loaded = lib->LoadTilelib(LibDataFile(folder)); !loaded)
        return context.fail(loaded.message);

    const int before = lib->Count;
    AddImgOptions options;
    options.findCap = command.parser.isSet(findCap);
    const AddImgResult added = lib->AddImgFiles(
        photos, context.progress().track(QStringLiteral("Adding photographs")), options);
    context.progress().finish();
    if (!added.capNotFound.isEmpty())
        context.progress().message(QStringLiteral("verlanto: no cap found in %1; added whole.")
                                       .arg(added.capNotFound.join(QStringLiteral(", "))));
    // What was added is kept, also when a later photograph failed.
    IoResult saved = lib->SaveTilelib();
    if (saved) saved = lib->BuildPreview();
    if (!saved) return context.fail(saved.message);
    CommandContext::print(QStringLiteral("%1 tiles added, %2 in the library")
                              .arg(lib->Count - before)
                              .arg(lib->Count));
    if (added.status == AddStatus::LibraryFull)
        return context.fail(
            QStringLiteral("The library is full: it holds at most %1 tiles.").arg(MaxAddedTiles));
    if (added.status == AddStatus::Failed) return context.fail(added.message);
    return ExitCode::Done;
}

} // namespace

int RunLibraryCommand(const QStringList& arguments) {
    const QString sub = arguments.value(0);
    if (sub == QLatin1String("create")) return createLibrary(arguments.mid(1));
    if (sub == QLatin1String("add")) return addToLibrary(arguments.mid(1));
    CommandContext context;
    return context.fail(QStringLiteral("Use verlanto library create FOLDER ... or verlanto "
                                       "library add FOLDER PHOTO..."),
                        ExitCode::BadArguments);
}
