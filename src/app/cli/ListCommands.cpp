// verlanto libraries and verlanto patterns: what the wizard lists.

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "app/flow/Catalogue.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>

namespace {

// Prepares the folders and prints one line per entry of the listing.
template <typename Line>
int listCommand(const QStringList& arguments, const QString& name, const QString& description,
                Catalogue (*list)(const AppFolders&), Line&& line) {
    // Shared by both listings: each one passes its name, its help text, the catalogue function and
    // a lambda that formats one entry.
    CommandContext context;
    SimpleCommand command(name, description);
    // No positionals are accepted, so any extra argument ends the run with the parser's code.
    command.parse(arguments, context, 0, 0);
    if (command.exitCode) return *command.exitCode;
    // The application folders are prepared before the catalogue is read; if that fails, the run
    // ends as Failed.
    if (!context.prepareFolders()) return ExitCode::Failed;
    const Catalogue catalogue = list(context.folders());
    // names and paths are read as parallel lists by index, so paths must have at least as many
    // entries as names.
    for (qsizetype i = 0; i < catalogue.names.size(); ++i)
        CommandContext::print(line(catalogue.names[i], catalogue.paths[i]));
    return ExitCode::Done;
}

} // namespace

int RunLibrariesCommand(const QStringList& arguments) {
    return listCommand(arguments, QStringLiteral("libraries"),
                       QStringLiteral("Lists the tile libraries: name, tile count, folder."),
                       &ListLibraries, [](const QString& name, const QString& path) {
                           // One tab-separated line per library; its tile count is read from the
                           // library's data file for each line.
                           return QStringLiteral("%1\t%2\t%3")
                               .arg(name)
                               .arg(ReadLibCount(LibDataFile(path)))
                               .arg(QDir::toNativeSeparators(path));
                       });
}

int RunPatternsCommand(const QStringList& arguments) {
    return listCommand(arguments, QStringLiteral("patterns"),
                       QStringLiteral("Lists the patterns: file name, path."), &ListPatterns,
                       [](const QString& name, const QString& path) {
                           return QStringLiteral("%1\t%2").arg(name,
                                                               QDir::toNativeSeparators(path));
                       });
}
