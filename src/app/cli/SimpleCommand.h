#pragma once
// Parsing for the smaller commands: a fixed set of positional arguments and options, --help and
// --quiet.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

class CommandContext;

// Parses arguments for command; on --help prints the help and gives exitCode 0, on a bad
// argument reports it and gives exitCode 2; --quiet silences the context's progress.
// minPositional arguments at least are required.
struct SimpleCommand {
    QCommandLineParser parser;
    std::optional<int> exitCode; // set when the command is already done

    SimpleCommand(const QString& command, const QString& description);
    void parse(const QStringList& arguments, CommandContext& context, qsizetype minPositional,
               qsizetype maxPositional);

private:
    QString command_;
};
