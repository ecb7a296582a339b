#pragma once
// What the wizard lists: the tile libraries and the patterns of the built-in and the user's
// folders, the wizard's default choice among them, and finding one of them by name or by path.

#include <QString>
#include <QStringList>

#include <optional>

struct AppFolders;

struct Catalogue {
    QStringList names;
    QStringList paths;
    QStringList roots; // the folders that were listed, built-in first

    // The path of the entry whose name (or folder or file name, with or without extension)
    // matches text case-insensitively.
    std::optional<QString> findByName(const QString& text) const;
    // "A and B": the listed folders, for messages that say where the program looked.
    QString rootsText() const;
};

Catalogue ListLibraries(const AppFolders& folders);
Catalogue ListPatterns(const AppFolders& folders);

// The wizard's choices while the user has chosen nothing: the first library, and the third
// pattern (none with fewer than three patterns, so that the default pattern stays).
std::optional<qsizetype> DefaultLibraryIndex(const Catalogue& libraries);
std::optional<qsizetype> DefaultPatternIndex(const Catalogue& patterns);

// A library or pattern a user named, or the problem with the name.
struct CatalogueChoice {
    QString path;    // empty for "no pattern file": the default pattern
    QString problem; // empty when the choice was found
    bool found() const { return problem.isEmpty(); }
};

// The library text names: a listed library by name or folder name, else a library folder at
// that path. Empty text: the default library. The problem says where the program looked.
CatalogueChoice ChooseLibrary(const AppFolders& folders, const QString& text);
// The pattern text names: a listed pattern by file name (with or without ".pat"), else a pattern
// file at that path. Empty text: the default pattern choice.
CatalogueChoice ChoosePattern(const AppFolders& folders, const QString& text);
