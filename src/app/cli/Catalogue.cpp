/*
 * Lists the tile libraries or patterns of the built-in and user folders as parallel name and path
 * lists, and finds an entry whose name, file name or file name without extension matches text,
 * ignoring case.
 */
#include "app/cli/Catalogue.h"

#include "app/startup/AppFolders.h"
#include "pattern/PatternFile.h"
#include "tilelib/TileLibFolder.h"

#include <QFileInfo>

// Entries are tried in list order, so the first of two entries sharing a name wins.
std::optional<QString> Catalogue::findByName(const QString& text) const {
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QFileInfo path(paths[i]);
        for (const QString& candidate : {names[i], path.fileName(), path.completeBaseName()})
            if (candidate.compare(text, Qt::CaseInsensitive) == 0) return paths[i];
    }
    return std::nullopt;
}

Catalogue ListLibraries(const AppFolders& folders) {
    Catalogue c;
    ListTileLibs(folders.builtinTilelibs, folders.userTilelibs, c.names, c.paths);
    return c;
}

Catalogue ListPatterns(const AppFolders& folders) {
    Catalogue c;
    ListPatternFiles(folders.builtinPatterns, folders.userPatterns, c.names, c.paths);
    return c;
}
