#pragma once
// Creating a folder with the folders above it, saying why when the file system refuses.

#include "base/IoResult.h"

#include <QString>

#include <optional>

// Creates folder and whichever folders above it are missing. Nothing when the folder exists
// afterwards; otherwise what the file system said ("Permission denied", "Not a directory").
std::optional<QString> CreateFolderPath(const QString& folder);

// CreateFolderPath as a result: "Cannot create the folder F: <reason>." on failure.
IoResult MakeFolder(const QString& folder);
