#include "app/cli/SimpleCommand.h"

#include "app/cli/CommandContext.h"

namespace {
const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                    QStringLiteral("Shows this help."));
} // namespace

SimpleCommand::SimpleCommand(const QString& command, const QString& description) {
    parser.setApplicationDescription(description);
    parser.addOption(HelpOption);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    command_ = command;
}

void SimpleCommand::parse(const QStringList& arguments, CommandContext& context,
                          qsizetype minPositional, qsizetype maxPositional) {
    if (!parser.parse(QStringList{QStringLiteral("verlanto ") + command_} + arguments)) {
        exitCode = context.fail(parser.errorText(), ExitCode::BadArguments);
        return;
    }
    if (parser.isSet(HelpOption)) {
        CommandContext::print(parser.helpText());
        exitCode = ExitCode::Done;
        return;
    }
    const qsizetype count = parser.positionalArguments().size();
    if (count < minPositional || count > maxPositional)
        exitCode = context.fail(
            QStringLiteral("Wrong number of arguments (see verlanto %1 --help).").arg(command_),
            ExitCode::BadArguments);
}
