/*
 * Wraps a QCommandLineParser with the common options. parse records in exitCode whether the
 * command is already finished, and a caller must check that before reading the parser.
 */
#include "app/cli/SimpleCommand.h"

#include "app/cli/CommandContext.h"
#include "app/cli/CommandParser.h"

SimpleCommand::SimpleCommand(const QString& command, const QString& description)
    : command_(command) {
    parser.setApplicationDescription(description);
    AddCommonOptions(parser);
    // Single-dash words such as -quiet are read as long options rather than as a cluster of
    // one-letter ones.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
}

void SimpleCommand::parse(const QStringList& arguments, CommandContext& context,
                          qsizetype minPositional, qsizetype maxPositional) {
    // A parse error is reported before --help is looked at, and --help prints even when the
    // positional count is wrong.
    if (QString error = ParseCommandArguments(parser, command_, arguments); !error.isEmpty()) {
        exitCode = context.fail(error, ExitCode::BadArguments);
        return;
    }
    if (parser.isSet(HelpOption)) {
        CommandContext::print(CommandHelpText(parser, command_));
        exitCode = ExitCode::Done;
        return;
    }
    // Quiet is applied only on the path that goes on to run the command.
    context.progress().setQuiet(parser.isSet(QuietOption));
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional || count > maxPositional)
        exitCode = context.fail(QStringLiteral("Wrong number of arguments") + SeeHelp(command_),
                                ExitCode::BadArguments);
}
