#pragma once
// Extracting a ZIP package into a folder: safely, and all or nothing.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QString>

#include <functional>
#include <vector>

// Where an extraction stands: what the package extraction window shows.
struct UnzipProgress {
    int entry = 0;      // the entry being extracted, counted from 1
    int entryCount = 0; // entries in the archive, folders included
    QString fileName;   // the entry's name without its folders
};

// The extraction window's progress line, for example "3/10   20_Ellipse_11.pat".
QString UnzipProgressText(const UnzipProgress& progress);

// Extracts every entry of zipFile into targetFolder, keeping the entries' relative paths. Files of
// the same names are replaced; everything else in the target stays. The target and its parents are
// created if missing. A zipFile that does not exist does nothing and succeeds.
//
// Every entry name is checked before anything is written: an archive with an entry that would land
// outside the target (an absolute path or one that climbs out with "..") is refused as a whole.
// The entries are extracted into a staging folder beside the target (see StagedFolder) and put in
// place only when all of them have been read completely and their checksums hold, so a damaged
// archive leaves the target as it was. A new target appears in one step, with the permissions of
// any new folder; into an existing one the files move one by one, markEntry (a path inside the
// archive) last, so that its presence shows the whole package delivered.
//
// An entry that holds more bytes than the archive states for it is refused as soon as it exceeds
// its stated size, before the excess is written.
//
// progress hears of every entry when it begins and again while a large one is written (reports of
// the same entry repeat the same values), with UnzipProgressText as the detail; a stop request
// is honoured between entries and leaves the target as it was.
IoResult UnzipPackage(const QString& zipFile, const QString& targetFolder,
                      const Progress& progress = {}, const QString& markEntry = {});

// Extracts every entry of zipFile, checked as UnzipPackage checks them, into the file or folder
// destination gives for the entry's checked path; the caller stages and places them. A failure or
// stop request leaves what was written so far to the caller.
IoResult ExtractPackage(const QString& zipFile,
                        const std::function<QString(const QString& path)>& destination,
                        const Progress& progress = {});

// One entry of a package as UnzipPackage would write it.
struct PackageEntry {
    QString path;      // checked path inside the target folder, "/" between folders
    bool folder;       // a folder entry
    qint64 size;       // uncompressed bytes as the archive states them
    qint64 packedSize; // compressed bytes as the archive states them
};

// Opens zipFile and checks every entry's name as UnzipPackage does, writing nothing: entries gets
// the entries in archive order. A package that cannot be opened or holds an entry that would land
// outside the target fails with UnzipPackage's message.
IoResult ReadPackageEntries(const QString& zipFile, std::vector<PackageEntry>& entries);
