#pragma once
// One function per headless command; each takes the arguments after the command's name and
// returns the exit code.

#include <QStringList>

int RunCreateCommand(const QStringList& arguments);
int RunRenderCommand(const QStringList& arguments);
int RunExportCommand(const QStringList& arguments);
int RunLibraryCommand(const QStringList& arguments);
int RunLibraryStockCommand(const QStringList& arguments);
int RunScoreCommand(const QStringList& arguments);
int RunLibrariesCommand(const QStringList& arguments);
int RunPatternsCommand(const QStringList& arguments);
int RunContentCommand(const QStringList& arguments);
