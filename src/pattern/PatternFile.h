#pragma once
// Pattern files (*.pat): exactly the bytes of TpatternCfg.

#include "pattern/PatternTypes.h"

#include <QString>
#include <QStringList>

struct PatternLoadResult {
    bool ok = true;  // false: the file held an unusable pattern and the record was kept
    QString message; // why the pattern was refused
};

// Copies the file's first bytes over pattern (a short file only as far as it goes). A missing file
// leaves pattern unchanged. A pattern whose group counts lie outside 1 to 8 is refused and pattern
// keeps what it had.
PatternLoadResult LoadPatternFile(const QString& fileName, TpatternCfg& pattern);

bool SavePatternFile(const QString& fileName, const TpatternCfg& pattern);

// Lists "*.pat" files of the packaged folder, then of the user's folder, each folder in
// case-insensitive name order. names gets file names, paths the full paths, entry for entry.
void ListPatternFiles(const QString& packagedFolder, const QString& userFolder, QStringList& names,
                      QStringList& paths);
