#pragma once
// Library folders: names of their files, reading a library's configuration and count without
// loading it, and listing the libraries under the two library roots.

#include "tilelib/TileLibTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// folder and entry with one separator between them; an empty folder gives entry alone.
QString JoinPath(const QString& folder, const QString& entry);

// Whether a stored tile name names a file in a library folder and nothing else: no path separator,
// not "." or "..", and no drive ("C:").
bool IsPlainFileName(const QString& name);

QString LibDataFile(const QString& folder);    // folder/imagelib.dat
QString LibPreviewFile(const QString& folder); // folder/preview.jpg

// Whether the folder holds an imagelib.dat file.
bool IsTileLibFolder(const QString& folder);

// The defaults, overwritten by the file's first 796 bytes as far as the file goes; the defaults
// alone when the file cannot be opened.
TtileLibCfg ReadLibCfg(const QString& file);

// The tile count stored in the file (bytes past its end read as zero); 0 when the file cannot be
// opened. The value is passed on as stored, even if it lies outside 0 to TileLibCapacity.
std::int32_t ReadLibCount(const QString& file);

// Clears both lists, then appends every library folder under packagedRoot and then under userRoot,
// each root's folders in case-insensitive name order, staging folders (IsStagingName) left out:
// names gets the library's stored name, paths the folder's full path, entry for entry.
void ListTileLibs(const QString& packagedRoot, const QString& userRoot, QStringList& names,
                  QStringList& paths);
