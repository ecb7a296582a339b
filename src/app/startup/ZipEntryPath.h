#pragma once
// Checking the path of an archive entry before anything is written for it.

#include <QString>

#include <optional>

// The entry's path inside the target folder, with "/" between folders and without "." and ".."
// parts; empty for the target folder itself. Nothing for a path that would leave the target
// folder: an absolute path ("/x", "\x", "C:x", "//server/x"), one whose ".." parts climb above
// its start (also when written with backslashes, such as "a\..\..\x"), or one that holds a ':'
// (a drive or a stream name on Windows), a NUL, or a part made of dots and blanks only other than
// "." and ".." (Windows reads "..." and ".. " as "." or "..").
std::optional<QString> SafeEntryPath(const QString& entryName);
