/*
 * Dispatches the program's arguments. ChooseLaunch decides between the desktop and a headless
 * command. RunHeadlessCommand finds the command in a fixed table by its first word, answers
 * program-level help and version, or reports the word as unknown. One table feeds the lookup, the
 * help listing and the names in error messages, so a command added to it shows up in all three.
 */
#include "app/cli/Commands.h"

#include "app/cli/CommandContext.h"
#include "app/cli/HeadlessCommands.h"
#include "app/startup/CommandLine.h"

#include <QCoreApplication>

namespace {

struct Command {
    const char* name;
    const char* usage; // what follows "verlanto NAME" on its usage line
    int (*run)(const QStringList& arguments);
};

// The order here is the order of the help lines and of the names listed in an unknown-command
// error.
constexpr Command Commands[] = {
    {"create", "[options] picture --out FOLDER", &RunCreateCommand},
    {"render", "[options] project --out PICTURE", &RunRenderCommand},
    {"export", "[options] project workplan|stats|xlsx|cards|robot --out PATH", &RunExportCommand},
    {"score", "[options] project", &RunScoreCommand},
    {"library", "create|add|stock [options] ...", &RunLibraryCommand},
    {"libraries", "", &RunLibrariesCommand},
    {"patterns", "", &RunPatternsCommand},
    {"content", "list|install [options] ...", &RunContentCommand},
};

const Command* findCommand(const QString& word) {
    for (const Command& c : Commands)
        if (word == QLatin1String(c.name)) return &c;
    return nullptr;
}

QString commandNames() {
    QStringList names;
    for (const Command& c : Commands) names.append(QLatin1String(c.name));
    return names.join(QStringLiteral(", "));
}

QString programHelp() {
    QString text = QStringLiteral("Usage: verlanto [PROJECT]   the desktop program, opening "
                                  "PROJECT (a Mosaic.Prj) if given\n");
    for (const Command& c : Commands) {
        text += QStringLiteral("       verlanto ") + QLatin1String(c.name);
        // A command with an empty usage, such as libraries, gets no trailing space on its help
        // line.
        if (*c.usage) text += QLatin1Char(' ') + QLatin1String(c.usage);
        text += QLatin1Char('\n');
    }
    text += QStringLiteral("       verlanto screenshots --out FOLDER   a picture of every window\n"
                           "       verlanto --version\n"
                           "Every command takes --help and -q/--quiet.");
    return text;
}

} // namespace

Launch ChooseLaunch(const QStringList& arguments) {
    if (arguments.isEmpty()) return Launch::Desktop;
    const QString& first = arguments.first();
    if (findCommand(first)) return Launch::Command;
    // The desktop opens an existing project file and ignores a missing one.
    if (!CommandLineProject(QStringList{QString()} + arguments).isEmpty() ||
        first.endsWith(QLatin1String(".prj"), Qt::CaseInsensitive))
        return Launch::Desktop;
    // Any other first word, an option such as --help or an unknown word among them, goes to the
    // command runner to be answered or reported.
    return Launch::Command;
}

int RunHeadlessCommand(const QStringList& arguments) {
    const QString word = arguments.value(0);
    if (const Command* command = findCommand(word)) return command->run(arguments.mid(1));
    // Help and version are recognized only as the sole argument.
    if (arguments.size() == 1 && (word == QLatin1String("--help") || word == QLatin1String("-h"))) {
        CommandContext::print(programHelp());
        return ExitCode::Done;
    }
    if (arguments.size() == 1 && word == QLatin1String("--version")) {
        CommandContext::print(QCoreApplication::applicationVersion());
        return ExitCode::Done;
    }
    CommandContext context;
    // A word starting with a dash is named as an option, any other as a command: "--frob" gives
    // Unknown option '--frob'.
    const QString problem = word.startsWith(u'-')
                                ? QStringLiteral("Unknown option '%1'").arg(word)
                                : QStringLiteral("Unknown command '%1'").arg(word);
    return context.fail(
        problem + QStringLiteral(". Commands: %1 (see verlanto --help).").arg(commandNames()),
        ExitCode::BadArguments);
}
