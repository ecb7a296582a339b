#pragma once
// The folders in which the program finds and keeps its data, fixed once at start-up.

#include "base/IoResult.h"

#include <QString>
#include <QStringList>

// Every path is absolute, uses "/" between folders and has no trailing separator.
struct AppFolders {
    QString program;         // the folder of the running program file
    QString builtinData;     // program + "Data": read only, never created
    QString builtinTilelibs; // builtinData + "Tilelibs"
    QString builtinPatterns; // builtinData + "Patterns"
    QString user;            // documents folder + "Verlanto Standard"
    QString userTilelibs;    // user + "Tilelibs"
    QString userPatterns;    // user + "Patterns"
    QString userProjects;    // user + "Projects"
    QString content;         // user + "DLCs": downloaded content packages
};

// The environment variable whose folder, when set, takes the place of the user's documents
// folder, so that tests and portable installations keep everything in a folder of their own.
inline constexpr char HomeVariable[] = "VERLANTO_HOME";

// The folders for a program in programFolder and a user whose documents are in documentsFolder.
AppFolders MakeAppFolders(const QString& programFolder, const QString& documentsFolder);

// The documents folder: VERLANTO_HOME when set and not empty, else the user's documents folder as
// the operating system reports it.
QString DocumentsFolder();

// MakeAppFolders with DocumentsFolder(). programFolder is the running program's folder
// (QCoreApplication::applicationDirPath()).
AppFolders ResolveAppFolders(const QString& programFolder);

// Creates the user folder and its four subfolders, each with any missing parents. The built-in
// folders belong to the installation and are left alone. Fails naming the first folder that
// could not be created; the ones before it stay.
IoResult CreateUserFolders(const AppFolders& folders);

// Finishes or rolls back what runs killed part way left in the user's folders (see
// RemoveInterruptedWork): staging folders of unpacked packages, libraries and projects, old
// copies of replaced folders, and temporaries of the files the program writes, in the user folder,
// the library and project folders and each library and project folder under them. Returns what
// could not be removed.
QStringList ClearInterruptedWork(const AppFolders& folders);
