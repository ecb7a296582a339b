#pragma once
// The headless commands of the program: `verlanto COMMAND ...` works without windows and goes
// through the same logic as the desktop program.

#include <QStringList>

// What the program's arguments (those after its name) ask for: the desktop for none or for a
// project file to open (a file that exists, or a name ending in .prj), else a command, which
// also answers --help, --version and words that name no command.
enum class Launch { Desktop, Command };
Launch ChooseLaunch(const QStringList& arguments);

// Runs the command named by the first argument; the result is the process's exit code: 0 done,
// 1 failed, 2 bad arguments (an unknown command word among them).
int RunHeadlessCommand(const QStringList& arguments);
