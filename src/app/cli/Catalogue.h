#pragma once
// What the wizard lists: the tile libraries and the patterns of the built-in and the user's
// folders, and finding one of them by name or by path.

#include <QString>
#include <QStringList>

#include <optional>

struct AppFolders;

struct Catalogue {
    QStringList names;
    QStringList paths;

    // The path of the entry whose name (or folder or file name, with or without extension)
    // matches text case-insensitively, or text itself when it names an existing path that
    // isValid accepts.
    template <typename IsValid>
    std::optional<QString> find(const QString& text, IsValid&& isValid) const;
    std::optional<QString> findByName(const QString& text) const;
};

Catalogue ListLibraries(const AppFolders& folders);
Catalogue ListPatterns(const AppFolders& folders);

template <typename IsValid>
std::optional<QString> Catalogue::find(const QString& text, IsValid&& isValid) const {
    if (auto byName = findByName(text)) return byName;
    if (isValid(text)) return text;
    return std::nullopt;
}
