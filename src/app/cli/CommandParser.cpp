/*
 * Shares option handling among commands: the help and quiet options, and parse errors that show an
 * unknown option as typed and end with a pointer to the command's help. Also provides a help text
 * whose usage line names the command, and dispatch of a group's subcommands. ParseCommandArguments
 * returns an empty string on success, so callers treat any non-empty result as the error to
 * report.
 */
#include "app/cli/CommandParser.h"

#include "app/cli/CommandContext.h"

#include <QCoreApplication>

const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Shows this help."));
const QCommandLineOption QuietOption(QStringList{QStringLiteral("q"), QStringLiteral("quiet")},
                                     QStringLiteral("Shows no progress, only problems."));

namespace {

// The argument that brought in the unknown option name, as typed ("--frob" rather than "frob").
QString typedOption(const QString& name, const QStringList& arguments) {
    // Scanning stops at "--", after which nothing is an option. For "--frob=1" the part before '='
    // is "--frob", which is stripped to "frob" for comparison.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--")) break;
        if (!argument.startsWith(u'-')) continue;
        QString typed = argument.section(u'=', 0, 0);
        QString bare = typed;
        while (bare.startsWith(u'-')) bare.remove(0, 1);
        if (bare == name) return typed;
    }
    // When no argument matches, the dashes follow the name's length: "x" gives "-x", "frob" gives
    // "--frob".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

void AddCommonOptions(QCommandLineParser& parser) {
    parser.addOption(HelpOption);
    parser.addOption(QuietOption);
}

QString SeeHelp(const QString& command) {
    return QStringLiteral(" (see verlanto %1 --help).").arg(command);
}

QString ParseCommandArguments(QCommandLineParser& parser, const QString& command,
                              const QStringList& arguments) {
    // The first entry stands where the parser expects the program name, so every given argument is
    // parsed as an option or positional.
    if (parser.parse(QStringList{QStringLiteral("verlanto ") + command} + arguments)) return {};
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("Unknown option '%1'").arg(typedOption(unknown.first(), arguments)) +
               SeeHelp(command);
    QString error = parser.errorText();
    // The parser's final period is dropped, since SeeHelp ends the sentence itself.
    if (error.endsWith(u'.')) error.chop(1);
    return error + SeeHelp(command);
}

QString CommandHelpText(const QCommandLineParser& parser, const QString& command) {
    QString text = parser.helpText();
    // The parser names the program file as it was started; the usage line names the command.
    const QString program = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                         : QStringLiteral("<executable_name>");
    const QString usage = QStringLiteral("Usage: ") + program;
    // Only a help text that starts exactly with "Usage: " and the program name is rewritten; any
    // other text is returned unchanged.
    if (!program.isEmpty() && text.startsWith(usage))
        text.replace(0, usage.size(), QStringLiteral("Usage: verlanto ") + command);
    return text;
}

int RunSubCommand(const QString& group, const QString& description,
                  std::span<const SubCommand> commands, const QStringList& arguments) {
    const QString word = arguments.value(0);
    QStringList usages, names;
    for (const SubCommand& command : commands) {
        // A match runs the subcommand with its own word removed, before the usage lines of later
        // commands are built.
        if (word == QLatin1String(command.name)) return command.run(arguments.mid(1));
        usages.append(QStringLiteral("verlanto %1 %2 %3")
                          .arg(group, QLatin1String(command.name), QLatin1String(command.usage)));
        names.append(QStringLiteral("verlanto %1 %2").arg(group, QLatin1String(command.name)));
    }
    // Help is answered only when it is the sole argument; "--help extra" falls through to the
    // unknown-command error.
    if (arguments.size() == 1 && (word == QLatin1String("--help") || word == QLatin1String("-h"))) {
        CommandContext::print(QStringLiteral("Usage: ") + usages.join(QStringLiteral("\n       ")) +
                              QStringLiteral("\n\n") + description +
                              QStringLiteral("\nEach takes --help."));
        return ExitCode::Done;
    }
    const QString problem = word.isEmpty()
                                ? QStringLiteral("%1 needs a command").arg(group)
                                : QStringLiteral("Unknown %1 command '%2'").arg(group, word);
    CommandContext context;
    return context.fail(problem + QStringLiteral(": use ") + names.join(QStringLiteral(" or ")) +
                            SeeHelp(group),
                        ExitCode::BadArguments);
}
