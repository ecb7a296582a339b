// verlanto content list and verlanto content install NAME: the content downloader without windows.

#include "app/cli/CommandContext.h"
#include "app/cli/CommandParser.h"
#include "app/cli/HeadlessCommands.h"
#include "app/cli/SimpleCommand.h"
#include "app/content/DlcInstall.h"
#include "app/content/DlcLoadList.h"
#include "app/content/DlcServer.h"

#include <QDir>

#include <memory>

namespace {

// Appended to the descriptions of both subcommands, so their help names the setting and the
// environment variable that choose the server.
const QString ServerNote = QStringLiteral("The content server is the setting %1 of the program's "
                                          "settings, or %2 when that is set.")
                               .arg(DlcServerSetting, DlcServerVariable);

// text with its control and format characters written as escapes ("\t", "\n", "\x1b", "\u202e"),
// so that a name from the server cannot split the columns or lines of the output or turn it
// around.
QString Printable(const QString& text) {
    QString printable;
    for (const QChar c : text) {
        if (c == '\t')
            printable += QStringLiteral("\\t");
        else if (c == '\n')
            printable += QStringLiteral("\\n");
        else if (c == '\r')
            printable += QStringLiteral("\\r");
        else if (c.category() == QChar::Other_Control)
            printable += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else if (c.category() == QChar::Other_Format)
            printable += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar('0'));
        else
            printable += c;
    }
    return printable;
}

// Prepares the folders and loads the content list as the downloader window does; its messages go
// to standard error. False when there is no list.
bool loadList(CommandContext& context, DlcDownloader& downloader, Tdlc& dlc) {
    // Nothing is fetched when the folders cannot be prepared; prepareFolders has already reported
    // why.
    if (!context.prepareFolders()) return false;
    const DlcListLoad load =
        DLC_LoadList(downloader, MakeDlcPlaces(context.folders(), ConfiguredDlcServer()), dlc,
                     context.progress().track(QStringLiteral("Fetching the content list")));
    // The progress line is finished first so that the loader's messages do not run into it.
    context.progress().finish();
    for (const QString& message : load.messages)
        context.progress().message(QStringLiteral("verlanto: ") + message);
    // Messages are shown even when the list loaded, so warnings reach the user too.
    return load.loaded;
}

int listContent(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("content list"),
                          QStringLiteral("Refreshes the content list from the content server and "
                                         "lists each package: name, state, size in bytes, target "
                                         "folder. ") +
                              ServerNote);
    command.parse(arguments, context, 0, 0);
    // A set exitCode ends the command with that code before anything is fetched.
    if (command.exitCode) return *command.exitCode;
    DlcDownloader downloader;
    auto dlc = std::make_unique<Tdlc>();
    if (!loadList(context, downloader, *dlc)) return ExitCode::Failed;
    // One tab-separated line per package. Name and folder go through Printable so that a tab or
    // newline in them cannot add a column or line.
    for (int i = 0; i < dlc->count; ++i) {
        const TdlcItem& item = dlc->item[i];
        CommandContext::print(QStringLiteral("%1\t%2\t%3\t%4")
                                  .arg(Printable(item.name), DlcItemState(item))
                                  .arg(item.size)
                                  .arg(Printable(QDir::toNativeSeparators(item.targetpath))));
    }
    return ExitCode::Done;
}

int installContent(const QStringList& arguments) {
    CommandContext context;
    SimpleCommand command(QStringLiteral("content install"),
                          QStringLiteral("Downloads the package NAME of the content list (unless "
                                         "it is already there with its listed size) and installs "
                                         "it into its folder. ") +
                              ServerNote);
    command.parser.addPositionalArgument(QStringLiteral("name"),
                                         QStringLiteral("The package's name in the list."));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("Replace what the package would overwrite (a library of the same name)."));
    const QCommandLineOption keepStock(
        QStringLiteral("keep-stock"),
        QStringLiteral("With --replace: a replaced library's stock counts go to the new tiles of "
                       "the same file names."));
    command.parser.addOptions({replace, keepStock});
    command.parse(arguments, context, 1, 1);
    if (command.exitCode) return *command.exitCode;

    DlcDownloader downloader;
    auto dlc = std::make_unique<Tdlc>();
    if (!loadList(context, downloader, *dlc)) return ExitCode::Failed;
    const QString name = command.parser.positionalArguments().first();
    // A negative index means that no package in the list has this name.
    const int index = FindDlcItem(*dlc, name);
    if (index < 0)
        return context.fail(QStringLiteral("No package \"%1\" in the content list.").arg(name));
    const TdlcItem& item = dlc->item[index];

    // The download comes first and installing runs only on a fetched package. Each step's progress
    // line is finished before its result is reported.
    const IoResult fetched = FetchDlcPackage(
        downloader, item, context.progress().track(QStringLiteral("Downloading ") + item.name));
    context.progress().finish();
    if (!fetched) return context.fail(fetched.message);
    // Both flags are passed as given; the help of --keep-stock ties it to --replace.
    const DlcInstall installed =
        InstallDlcPackage(item, {command.parser.isSet(replace), command.parser.isSet(keepStock)},
                          context.progress().track(QStringLiteral("Installing ") + item.name));
    context.progress().finish();
    // A package that would overwrite something is not installed without --replace. The hint names
    // --keep-stock only when the installer reports that stock counts would be replaced.
    if (installed.status == DlcInstall::Status::NeedsConfirmation)
        return context.fail(installed.message +
                            (installed.replacesStock
                                 ? QStringLiteral(" Add --replace to replace it, and --keep-stock "
                                                  "to keep the stock counts.")
                                 : QStringLiteral(" Add --replace to replace it.")));
    // Any status other than Installed is a failure carrying the installer's message.
    if (installed.status != DlcInstall::Status::Installed) return context.fail(installed.message);
    CommandContext::print(QStringLiteral("Package \"%1\" installed in %2")
                              .arg(item.name, QDir::toNativeSeparators(item.targetpath)));
    // A message that comes with a successful install is printed as a second result line.
    if (!installed.message.isEmpty()) CommandContext::print(installed.message);
    return ExitCode::Done;
}

} // namespace

int RunContentCommand(const QStringList& arguments) {
    // RunSubCommand runs the entry named by the first argument and lists both under --help.
    static constexpr SubCommand Commands[] = {
        {"list", "[options]", &listContent},
        {"install", "[options] name", &installContent},
    };
    return RunSubCommand(QStringLiteral("content"),
                         QStringLiteral("Content packages: list shows those of the content "
                                        "server, install fetches and unpacks one."),
                         Commands, arguments);
}
