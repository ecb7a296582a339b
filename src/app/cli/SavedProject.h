#pragma once
// The one way the commands that read a saved project (render, score, export) open it and check
// the files they are to write.

#include "output/OutputFile.h"

#include <QCommandLineOption>
#include <QStringList>

class CommandContext;
struct Session;

// Opens fileName into session: a project file that is not whole is refused before anything is
// read, and a project whose outputs would be empty (its library has no tiles, or no cell holds
// one) gives a warning and exit code 1. ExitCode::Done when the session holds the project.
int OpenProjectForCommand(CommandContext& context, Session& session, const QString& fileName);

// --force: write over an existing file that is not of the output's kind.
QCommandLineOption ForceOverwriteOption();

// ExitCode::Done when file may be written by a run that reads inputs (see OutputFileProblem);
// otherwise reports why and gives exit code 1.
int CheckOutputFile(CommandContext& context, const QString& file, OutputKind kind,
                    const QStringList& inputs, bool force);
