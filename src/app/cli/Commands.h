#pragma once
// The headless commands of the program: `verlanto COMMAND ...` works without windows and goes
// through the same logic as the desktop program.

#include <QStringList>

bool IsHeadlessCommand(const QString& word);

// Runs the command named by the first argument (the arguments after the program's name); the
// result is the process's exit code: 0 done, 1 failed, 2 bad arguments.
int RunHeadlessCommand(const QStringList& arguments);
