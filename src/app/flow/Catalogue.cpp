/*
 * Lists tile libraries and patterns from the built-in and the user's folders, and turns text a
 * user typed into one of them. ChooseLibrary and ChoosePattern list the folders afresh on each
 * call. They try the listed entries by name first, then the text as a path on disk, and otherwise
 * return a problem naming every folder that was searched. Empty text falls back to the default
 * index; for patterns, having no default gives an empty path and no problem.
 */
#include "app/flow/Catalogue.h"

#include "app/startup/AppFolders.h"
#include "pattern/PatternFile.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only a file, not a folder, whose name ends in ".pat" in any letter case.
bool isPatternFile(const QString& path) {
    return QFileInfo(path).isFile() && path.endsWith(QLatin1String(".pat"), Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> Catalogue::findByName(const QString& text) const {
    // Walks names by index and reads paths at the same index, so paths needs at least as many
    // entries as names; the first entry with a match wins.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QFileInfo path(paths[i]);
        // Three spellings per entry: the listed name, the file or folder name, and that name with
        // its last extension removed (completeBaseName), each compared ignoring case.
        for (const QString& candidate : {names[i], path.fileName(), path.completeBaseName()})
            if (candidate.compare(text, Qt::CaseInsensitive) == 0) return paths[i];
    }
    return std::nullopt;
}

QString Catalogue::rootsText() const {
    QStringList shown;
    for (const QString& root : roots) shown.append(QDir::toNativeSeparators(root));
    return shown.join(QStringLiteral(" and "));
}

Catalogue ListLibraries(const AppFolders& folders) {
    Catalogue c;
    ListTileLibs(folders.builtinTilelibs, folders.userTilelibs, c.names, c.paths);
    c.roots = {folders.builtinTilelibs, folders.userTilelibs};
    return c;
}

Catalogue ListPatterns(const AppFolders& folders) {
    Catalogue c;
    ListPatternFiles(folders.builtinPatterns, folders.userPatterns, c.names, c.paths);
    c.roots = {folders.builtinPatterns, folders.userPatterns};
    return c;
}

std::optional<qsizetype> DefaultLibraryIndex(const Catalogue& libraries) {
    if (libraries.paths.isEmpty()) return std::nullopt;
    return 0;
}

std::optional<qsizetype> DefaultPatternIndex(const Catalogue& patterns) {
    // Index 2 is the third pattern: with two listed patterns the result is nullopt and the default
    // pattern stays.
    if (patterns.paths.size() <= 2) return std::nullopt;
    return 2;
}

CatalogueChoice ChooseLibrary(const AppFolders& folders, const QString& text) {
    const Catalogue libraries = ListLibraries(folders);
    if (text.isEmpty()) {
        if (const auto index = DefaultLibraryIndex(libraries)) return {libraries.paths[*index], {}};
        // The problem names both roots in the "A and B" form that rootsText builds.
        return {{}, QStringLiteral("No tile library was found in %1.").arg(libraries.rootsText())};
    }
    if (auto found = libraries.findByName(text)) return {*found, {}};
    // An unlisted path is accepted as typed, not made absolute; only the message shows its
    // absolute form.
    if (IsTileLibFolder(text)) return {text, {}};
    return {{},
            QStringLiteral("Unknown tile library '%1': no library of that name or folder name in "
                           "%2, and no library folder (with imagelib.dat) at %3.")
                .arg(text, libraries.rootsText(),
                     QDir::toNativeSeparators(QFileInfo(text).absoluteFilePath()))};
}

CatalogueChoice ChoosePattern(const AppFolders& folders, const QString& text) {
    const Catalogue patterns = ListPatterns(folders);
    if (text.isEmpty()) {
        if (const auto index = DefaultPatternIndex(patterns)) return {patterns.paths[*index], {}};
        // An empty path with an empty problem: found() is true and the default pattern is used.
        return {};
    }
    if (auto found = patterns.findByName(text)) return {*found, {}};
    if (isPatternFile(text)) return {text, {}};
    return {{},
            QStringLiteral("Unknown pattern '%1': no pattern of that file name in %2, and no "
                           ".pat file at %3.")
                .arg(text, patterns.rootsText(),
                     QDir::toNativeSeparators(QFileInfo(text).absoluteFilePath()))};
}
