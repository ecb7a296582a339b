#pragma once
// Folders that outputs are written into: projects, pictures, plan pages, cards, code.

#include <QString>

// Whether the program can write a folder at path: path is an existing folder in which a file can
// be created, or nothing stands at path and its nearest existing parent is a folder that takes a
// new file (so the missing folders can be made). Creates and leaves nothing.
bool CanWriteFolder(const QString& path);
