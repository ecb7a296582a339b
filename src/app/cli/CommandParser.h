#pragma once
// What every command's parser shares: the -h/--help and -q/--quiet options, a help text whose
// usage line names the command, and parse errors that show an unknown option as it was typed.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <span>

extern const QCommandLineOption HelpOption;
extern const QCommandLineOption QuietOption;

// Adds the options every command takes.
void AddCommonOptions(QCommandLineParser& parser);

// Parses arguments (those after the command's words) for command ("create", "library add");
// the error text when they cannot be parsed, naming an unknown option with its dashes.
QString ParseCommandArguments(QCommandLineParser& parser, const QString& command,
                              const QStringList& arguments);

// The parser's help with the usage line "Usage: verlanto COMMAND [options] ...".
QString CommandHelpText(const QCommandLineParser& parser, const QString& command);

// " (see verlanto COMMAND --help)."
QString SeeHelp(const QString& command);

// A command of a group such as `verlanto library create`.
struct SubCommand {
    const char* name;  // "create"
    const char* usage; // what follows the command's words on its usage line
    int (*run)(const QStringList& arguments);
};

// Runs the command of group that the first argument names; --help lists the group's commands
// after description; anything else is a bad argument (exit code 2).
int RunSubCommand(const QString& group, const QString& description,
                  std::span<const SubCommand> commands, const QStringList& arguments);
