// verlanto library stock FOLDER [--reset] [--import CSV] [--set ID=N ...] [--csv FILE]: the caps of
// each tile the user owns, kept in the library's stock.dat.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/TileStock.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <memory>

namespace {

// Applies "ID=N" settings; a message naming the first bad one, or nothing.
std::optional<QString> applySettings(const QStringList& settings, const TTilelib& lib,
                                     TileStock& stock) {
    // Only unsigned digits match, so a negative ID or count is refused by form; spaces around the
    // parts are allowed, as in " 12 = 3 ".
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*=\\s*(\\d+)\\s*$"));
    for (const QString& setting : settings) {
        const auto m = form.match(setting);
        if (!m.hasMatch())
            return QStringLiteral("--set expects ID=N with N from 0 to %1, got '%2'.")
                .arg(MaxOwned)
                .arg(setting);
        bool idOk = false, countOk = false;
        const int id = m.captured(1).toInt(&idOk);
        const int owned = m.captured(2).toInt(&countOk);
        // A number too long for int fails toInt and is refused like an ID past the library's used
        // slots.
        if (!idOk || id >= lib.usedSlots())
            return QStringLiteral("--set %1: %2")
                .arg(setting, NoSuchTileText(m.captured(1), lib.usedSlots()));
        // The count cannot be negative here, because the pattern allows only digits; only the
        // upper bound and overflow need checking.
        if (!countOk || owned > MaxOwned)
            return QStringLiteral("--set %1: the count must be from 0 to %2.")
                .arg(setting)
                .arg(MaxOwned);
        // Settings are applied in order, so a later --set for the same ID overrides an earlier
        // one.
        stock.setOwned(id, owned);
    }
    return std::nullopt;
}

} // namespace

// Builds the stock in a fixed order: start empty (--reset) or load stock.dat, then --import, then
// each --set. It saves only if one of these change options was given, then prints or writes the
// stock as CSV.
int RunLibraryStockCommand(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(
        QStringLiteral("library stock"),
        QStringLiteral("Shows or changes how many caps of each tile of the library in FOLDER "
                       "you own (kept in its stock.dat). Without --csv the stock is printed as "
                       "CSV: Tile ID,Owned,File Name."));
    QCommandLineParser& p = command.parser;
    p.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The library."));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("Owns N caps of tile ID (may be repeated)."),
                                 QStringLiteral("ID=N"));
    const QCommandLineOption import(QStringLiteral("import"),
                                    QStringLiteral("Reads counts from a CSV file (Tile ID,Owned"
                                                   "[,File Name]) before any --set."),
                                    QStringLiteral("file"));
    const QCommandLineOption csv(QStringLiteral("csv"),
                                 QStringLiteral("Writes the stock to a CSV file."),
                                 QStringLiteral("file"));
    const QCommandLineOption reset(
        QStringLiteral("reset"), QStringLiteral("Starts from a stock with every count 0 instead "
                                                "of the one in stock.dat (which may be damaged)."));
    for (const auto* option : {&set, &import, &csv, &reset}) p.addOption(*option);
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    const QString folder = p.positionalArguments().first();
    if (!IsTileLibFolder(folder))
        return context.fail(
            QStringLiteral("%1 is not a tile library.").arg(QDir::toNativeSeparators(folder)));
    // A run without any change option only reads the stock and takes no lock.
    const bool changing = p.isSet(reset) || p.isSet(import) || p.isSet(set);
    // A change reads, changes and writes the stock under the library's lock.
    FolderLock lock;
    // The lock is assigned only when changing, and it is held until the function returns, across
    // load, change and save.
    if (changing && !(lock = context.lockFolder(folder)).held()) return ExitCode::Failed;
    auto lib = std::make_unique<TTilelib>();
    if (IoResult loaded = lib->LoadTilelib(LibDataFile(folder)); !loaded)
        return context.fail(loaded.message);
    TileStock stock;
    // With --reset, stock.dat is not read at all, so a damaged file cannot stop the run.
    if (!p.isSet(reset))
        if (IoResult loaded = stock.load(folder); !loaded) return context.fail(loaded.message);

    // Import comes before the --set values, so a --set for a tile overrides the count imported for
    // it.
    if (p.isSet(import))
        if (IoResult read = ImportStockCsv(p.value(import), *lib, stock); !read)
            return context.fail(read.message);
    // Runs every time; without --set the list is empty and nothing changes.
    if (const auto problem = applySettings(p.values(set), *lib, stock))
        return context.fail(*problem, ExitCode::BadArguments);
    if (changing)
        if (IoResult saved = stock.save(folder, lib->usedSlots()); !saved)
            return context.fail(saved.message);

    if (!p.isSet(csv)) {
        const QByteArray table = StockToCsv(stock, *lib);
        // Written as raw bytes to standard output, so the table can be piped or redirected; the
        // flush makes it appear before the exit.
        std::fwrite(table.constData(), 1, std::size_t(table.size()), stdout);
        std::fflush(stdout);
        return ExitCode::Done;
    }
    if (IoResult written = ExportStockCsv(stock, *lib, p.value(csv)); !written)
        return context.fail(written.message);
    qint64 caps = 0;
    // Total caps over the used slots, in 64 bits; owning 2, 0 and 5 caps of three tiles gives 7.
    for (int t = 0; t < lib->usedSlots(); ++t) caps += stock.owned(t);
    CommandContext::print(QStringLiteral("Stock of %1 tiles (%2 caps) written to %3")
                              .arg(lib->usedSlots())
                              .arg(caps)
                              .arg(QDir::toNativeSeparators(p.value(csv))));
    return ExitCode::Done;
}
