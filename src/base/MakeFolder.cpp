/*
 * Wraps std::filesystem::create_directories twice: first as an optional reason text, then as an
 * IoResult whose failure message names the folder with the platform's separators.
 */
#include "base/MakeFolder.h"

#include <QDir>

#include <filesystem>
#include <system_error>

std::optional<QString> CreateFolderPath(const QString& folder) {
    namespace fs = std::filesystem;
    const fs::path path(folder.toStdU16String());
    std::error_code error;
    // A folder that already exists gives no error, so it counts as success; a file in the way, or
    // a refused permission, fills error.
    fs::create_directories(path, error);
    if (!error) return std::nullopt;
    return QString::fromStdString(error.message());
}

IoResult MakeFolder(const QString& folder) {
    if (const auto reason = CreateFolderPath(folder))
        return IoResult::failure(QStringLiteral("Cannot create the folder %1: %2.")
                                     .arg(QDir::toNativeSeparators(folder), *reason));
    return {};
}
