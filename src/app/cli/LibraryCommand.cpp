// verlanto library create FOLDER ... and verlanto library add FOLDER PHOTO...: the new-library
// window and the library editor's add and save, without windows.

#include "app/cli/CommandContext.h"
#include "app/cli/CommandParser.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "base/MakeFolder.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/PhotoFolder.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

// Builds a value option from a setting row: its help text shows the caption, range and default.
// Because the row's default text is set as the option's default value, value() returns that text
// when the option is absent.
QCommandLineOption rowOption(const SettingRow& row) {
    return QCommandLineOption(
        QLatin1String(row.option),
        QStringLiteral("%1, %2 (default %3).")
            .arg(QLatin1String(row.caption), row.rangeText(), row.defaultText()),
        QStringLiteral("x"), row.defaultText());
}

int createLibrary(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("library create"),
                          QStringLiteral("Creates an empty tile library in FOLDER."));
    QCommandLineParser& p = command.parser;
    p.addPositionalArgument(QStringLiteral("folder"),
                            QStringLiteral("A new or empty folder for the library."));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Tile Lib Name."),
                                  QStringLiteral("name"), QLatin1String(DefaultLibraryName));
    QStringList unitWords;
    // The words come from TileUnits in order, and the first one is both the documented and the
    // actual default, so TileUnits must not be empty.
    for (const TileUnitChoice& unit : TileUnits) unitWords.append(QLatin1String(unit.word));
    const QCommandLineOption unit(QStringLiteral("unit"),
                                  QStringLiteral("Unit of width and height: %1 (default %2).")
                                      .arg(unitWords.join(QStringLiteral(", ")), unitWords.first()),
                                  QStringLiteral("unit"), unitWords.first());
    const QCommandLineOption width = rowOption(TileWidthRow);
    const QCommandLineOption height = rowOption(TileHeightRow);
    const QCommandLineOption dpi = rowOption(TileDpiRow);
    for (const auto* option : {&name, &width, &height, &unit, &dpi}) p.addOption(*option);
    // Exactly one positional is allowed; if parsing ends the run (help shown or bad arguments),
    // exitCode holds the code to return.
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    // Width, height and dpi are all parsed as doubles before anything else is checked; the first
    // one that fails is named in the message, for example "--width expects a number, got 'ten'".
    double values[3] = {};
    const QCommandLineOption* numbers[3] = {&width, &height, &dpi};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = p.value(*numbers[i]).toDouble(&ok);
        if (!ok)
            return context.fail(QStringLiteral("--%1 expects a number, got '%2'.")
                                    .arg(numbers[i]->names().first(), p.value(*numbers[i])),
                                ExitCode::BadArguments);
    }
    // The unit word is checked only after all three numbers have parsed.
    const auto chosenUnit = TileUnitFromWord(p.value(unit));
    if (!chosenUnit)
        return context.fail(QStringLiteral("--unit must be %1, got '%2'.")
                                .arg(unitWords.join(QStringLiteral(", ")), p.value(unit)),
                            ExitCode::BadArguments);
    const QString libraryName = p.value(name).trimmed();
    // The size in pixels comes from the width, height, unit and dpi; it is computed before the
    // name check but only judged by TileSizeProblem after it.
    const TileSizeSettings size = SampleImageSize(values[0], values[1], *chosenUnit, values[2]);
    if (libraryName.isEmpty())
        return context.fail(NewLibraryMessage(NewLibraryCheck::NoName), ExitCode::BadArguments);
    if (const auto problem = TileSizeProblem(size))
        return context.fail(*problem, ExitCode::BadArguments);

    // The folder is made absolute, so the success line shows the full path.
    const QString folder = QFileInfo(p.positionalArguments().first()).absoluteFilePath();
    // Only a non-empty folder stops the run here; any other result of the check falls through to
    // making the folder.
    if (const NewLibraryCheck check = CheckNewLibrary(libraryName, folder);
        check == NewLibraryCheck::FolderNotEmpty)
        return context.fail(NewLibraryMessage(check));
    // The folder is created first; CreateTileLib then writes the library into it.
    if (IoResult made = MakeFolder(folder); !made) return context.fail(made.message);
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
                       "preview. A photograph whose name is already a tile's is skipped; one "
                       "that cannot be added is reported at the end, after the others."));
    command.parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The library."));
    command.parser.addPositionalArgument(
        QStringLiteral("photos"),
        QStringLiteral("Photographs to add, or folders whose JPEG, PNG and BMP files to add."),
        QStringLiteral("photo..."));
    const QCommandLineOption findCap(
        QStringLiteral("find-cap"),
        QStringLiteral("Centre on the cap: cut each photograph square around the cap found in it "
                       "first (a photograph without one is added whole and named)."));
    command.parser.addOption(findCap);
    // At least two positionals are needed (the library and one photograph), with no upper limit.
    command.parse(arguments, context, 2, std::numeric_limits<qsizetype>::max());
    if (command.exitCode) return *command.exitCode;

    QStringList photos = command.parser.positionalArguments();
    // After this line, photos holds only the photographs and folders to add.
    const QString folder = photos.takeFirst();
    if (!IsTileLibFolder(folder))
        return context.fail(QStringLiteral("%1 is not a tile library (it has no imagelib.dat).")
                                .arg(QDir::toNativeSeparators(folder)));
    // Folders are expanded into their picture files before the lock is taken, so the total in the
    // last message counts files, not folder arguments.
    photos = ExpandPhotoFolders(photos);
    // The lock stays held until the function returns, covering load, add, save and preview; if it
    // cannot be held, the run ends as Failed without a message of its own.
    const FolderLock lock = context.lockFolder(folder);
    if (!lock.held()) return ExitCode::Failed;
    auto lib = std::make_unique<TTilelib>();
    if (IoResult loaded = lib->LoadTilelib(LibDataFile(folder)); !loaded)
        return context.fail(loaded.message);

    // The count before adding gives the number added in the summary: Count after minus Count
    // before.
    const int before = lib->Count;
    AddImgOptions options;
    // An unreadable photograph is collected in added.unreadable and the others go on, instead of
    // the whole add stopping.
    options.skipUnreadable = true;
    options.findCap = command.parser.isSet(findCap);
    const AddImgResult added = lib->AddImgFiles(
        photos, context.progress().track(QStringLiteral("Adding photographs")), options);
    // The progress bar is ended before any message, so messages start on a line of their own.
    context.progress().finish();
    if (!added.capNotFound.isEmpty())
        context.progress().message(QStringLiteral("verlanto: no cap found in %1; added whole.")
                                       .arg(added.capNotFound.join(QStringLiteral(", "))));
    // What was added is kept, also when a photograph could not be added.
    IoResult saved = lib->SaveTilelib();
    // The preview is built only after a successful save; a message left by a successful save or
    // preview is still shown as a note.
    if (saved) saved = lib->BuildPreview();
    if (!saved) return context.fail(saved.message);
    if (!saved.message.isEmpty()) context.progress().message(saved.message);
    for (const QString& skipped : added.skipped)
        CommandContext::print(
            QStringLiteral("Skipped %1: a tile of that name is already in the library.")
                .arg(QDir::toNativeSeparators(skipped)));
    // Photographs skipped as duplicates are not counted here, so a run where every photograph was
    // a duplicate ends with Done.
    const qsizetype notAdded = added.unreadable.size() + added.refused.size();
    CommandContext::print(QStringLiteral("%1 tiles added, %2 skipped, %3 not added, %4 in the "
                                         "library")
                              .arg(lib->Count - before)
                              .arg(added.skipped.size())
                              .arg(notAdded)
                              .arg(lib->Count));
    for (const QString& name : added.unreadable)
        context.progress().message(
            QStringLiteral("%1 cannot be read as a picture: not added.").arg(name));
    if (!added.refused.isEmpty())
        context.progress().message(LibraryFullText(added.refused.size(), lib->Count));
    // A problem other than an unreadable photograph (a file that cannot be written) stops the run.
    if (added.status == AddStatus::Failed) return context.fail(added.message);
    // Reached only when nothing failed outright; the tiles that were added have already been
    // saved. For example, with 5 photographs of which 1 is unreadable, the run fails with "1 of 5
    // photographs could not be added.".
    if (notAdded == 0) return ExitCode::Done;
    return context.fail(QStringLiteral("%1 of %2 photographs could not be added.")
                            .arg(notAdded)
                            .arg(photos.size()));
}

} // namespace

// Each entry pairs a subcommand word with its usage text and the function that runs it; stock is
// handled by RunLibraryStockCommand.
int RunLibraryCommand(const QStringList& arguments) {
    static constexpr SubCommand Commands[] = {
        {"create", "[options] folder", &createLibrary},
        {"add", "[options] folder photo...", &addToLibrary},
        {"stock", "[options] folder", &RunLibraryStockCommand},
    };
    return RunSubCommand(QStringLiteral("library"),
                         QStringLiteral("Tile libraries: create makes an empty library, add puts "
                                        "photographs into one, stock keeps the caps you own."),
                         Commands, arguments);
}
