/*
 * Reads the content server's package list, an INI file, into a Tdlc table, keeping only packages
 * whose file and target paths stay inside their folders. It also gives the helpers that check a
 * package's local file, target and state for display. ListReader rewrites the list into a literal
 * INI copy, so that QSettings reads it as the Windows reader would. The places from MakeDlcPlaces
 * supply the server address and the local folders every path is built from.
 */
#include "app/content/DlcList.h"

#include "app/content/DlcTransfer.h"
#include "app/startup/AppFolders.h"
#include "app/startup/ZipEntryPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QUrl>

#include <optional>

namespace {

// The list as QSettings reads it literally. The Windows INI reader ignores the case of sections
// and keys and takes a value as it stands between "=" and the line's end (less one pair of
// enclosing quotes), whereas QSettings would split a value at commas, cut it at a semicolon, read
// backslashes as escapes and take "@Variant(...)" for a serialized object. So sections and keys go
// in lower case and every value is quoted with its backslashes and quotes escaped and a leading
// "@" doubled.
QByteArray LiteralIni(const QByteArray& text) {
    // Line by line: section headers are lowercased, and comment lines and lines with no key before
    // "=" are dropped. Keys are lowercased, and each value loses one pair of enclosing quotes, is
    // escaped and is requoted. E.g. Name = "a\b" becomes name="a\\b", which QSettings reads back
    // as a\b.
    QByteArray literal;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            literal += line.toLower() + '\n';
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // equals <= 0 also drops a line that starts with "=", as it has no key.
        if (line.startsWith(';') || equals <= 0) continue;
        QByteArray value = line.mid(equals + 1).trimmed();
        // Only one matching pair of enclosing quotes is removed; mismatched quotes stay in the
        // value.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace('\\', "\\\\").replace('"', "\\\"");
        // QSettings reads a leading "@@" back as "@", so the value is not taken for a serialized
        // variant.
        if (value.startsWith('@')) value.prepend('@');
        literal += line.left(equals).trimmed().toLower() + "=\"" + value + "\"\n";
    }
    return literal;
}

// The list's values, read through QSettings from a literal copy of the file.
class ListReader {
public:
    explicit ListReader(const QString& listFile) {
        QFile file(listFile);
        // When the list cannot be read or the copy cannot be made, settings_ stays empty and every
        // lookup gives its default.
        if (!file.open(QIODevice::ReadOnly) || !copy_.open()) return;
        copy_.write(LiteralIni(file.readAll()));
        // The copy is closed but kept for as long as the reader lives, so the file stays in place
        // while settings_ reads it.
        copy_.close();
        settings_.emplace(copy_.fileName(), QSettings::IniFormat);
    }

    QString text(const QString& section, const char* key, const QString& missing) const {
        // Lowercased like the literal copy, so "Main"/"Count" finds a key written as COUNT.
        const QString path = section.toLower() + '/' + QLatin1String(key).toString().toLower();
        if (!settings_ || !settings_->contains(path)) return missing;
        return settings_->value(path).toString();
    }

    // As the Windows reader: a value that is no whole number gives the default.
    std::int32_t number(const QString& section, const char* key) const {
        return wholeNumber(section, key).value_or(0);
    }

    // Surrounding spaces are ignored. A missing key reads as empty text and gives nothing.
    std::optional<std::int32_t> wholeNumber(const QString& section, const char* key) const {
        bool ok = false;
        const std::int32_t value = text(section, key, {}).trimmed().toInt(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }

private:
    QTemporaryFile copy_;
    std::optional<QSettings> settings_;
};

QString Join(const QString& folder, const QString& path) {
    return path.isEmpty() ? folder : folder + '/' + path;
}

// The package file's path inside the content folder, when both it and its percent-decoded form
// stay inside it (the server decodes "%2e%2e" to ".."), the address built from it stays below
// the list's own folder on the server, and it is not the list itself.
std::optional<QString> PackageFilePath(const QString& content, const DlcPlaces& places) {
    // Both forms must pass SafeEntryPath and be non-empty.
    const std::optional<QString> path = SafeEntryPath(content);
    const std::optional<QString> decoded =
        SafeEntryPath(QUrl::fromPercentEncoding(content.toUtf8()));
    if (!path || path->isEmpty() || !decoded || decoded->isEmpty()) return std::nullopt;
    // The address the server would be asked for, decoded and cleaned, must still start with the
    // base path. An encoding that climbs out only once it is decoded is left out this way.
    const QString requested =
        QDir::cleanPath(EncodedAddress(places.baseAddress() + *path).path(QUrl::FullyDecoded));
    if (!requested.startsWith(QLatin1String(DlcFiles::BasePath))) return std::nullopt;
    return path;
}

bool IsListFileName(const QString& path) {
    return path.compare(QLatin1String(DlcFiles::List), Qt::CaseInsensitive) == 0 ||
           path.compare(QLatin1String(DlcFiles::ListTemp), Qt::CaseInsensitive) == 0;
}

} // namespace

DlcPlaces MakeDlcPlaces(const AppFolders& folders, const QString& server) {
    return {server, folders.content, folders.user};
}

QString DlcPlaces::listAddress() const {
    return server + DlcFiles::ListPath;
}
QString DlcPlaces::baseAddress() const {
    return server + DlcFiles::BasePath;
}
QString DlcPlaces::listFile() const {
    return Join(contentFolder, DlcFiles::List);
}
QString DlcPlaces::listTempFile() const {
    return Join(contentFolder, DlcFiles::ListTemp);
}

// A file counts as a list when its Main section has a whole-number Count, even 0.
bool IsDlcList(const QString& listFile) {
    return ListReader(listFile).wholeNumber("Main", "Count").has_value();
}

// A missing or unreadable version reads as 0.
std::int32_t ReadDlcListVersion(const QString& listFile) {
    return ListReader(listFile).number("Main", "ver");
}

// Accepts an address with unencoded characters in tolerant mode and gives it back parsed strictly
// from its encoded text.
QUrl EncodedAddress(const QString& address) {
    return QUrl::fromEncoded(QUrl(address, QUrl::TolerantMode).toEncoded(), QUrl::StrictMode);
}

QStringList ReadDlcList(const QString& listFile, const DlcPlaces& places, Tdlc& dlc) {
    const ListReader list(listFile);
    QStringList messages;
    // A negative or unreadable count reads as 0, giving an empty table. A count over DlcCapacity
    // is cut to the capacity, with a message.
    std::int32_t count = std::max(list.number("Main", "Count"), 0);
    if (count > DlcCapacity) {
        messages.append(QStringLiteral("The DLC list names %1 packages; only the first %2 are "
                                       "read.")
                            .arg(count)
                            .arg(DlcCapacity));
        count = DlcCapacity;
    }

    // dlc.count restarts at 0 and counts only accepted items, so once one is left out, table
    // indexes no longer match the ItemN sections.
    dlc.count = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const QString section = QStringLiteral("Item%1").arg(i);
        // Missing name and content read as "NA" and a missing target as "OTHER"; these defaults
        // then face the same checks.
        const QString name = list.text(section, "name", QStringLiteral("NA"));
        const QString content = list.text(section, "content", QStringLiteral("NA"));
        const QString target = list.text(section, "target", QStringLiteral("OTHER"));
        const std::int32_t size = list.number(section, "size");

        // Both values come from the server: each must stay inside its folder.
        const std::optional<QString> contentPath = PackageFilePath(content, places);
        const std::optional<QString> targetPath = SafeEntryPath(target);
        if (!contentPath) {
            messages.append(QStringLiteral("The package \"%1\" is left out: its file \"%2\" would "
                                           "lie outside the DLC folder.")
                                .arg(name, content));
            continue;
        }
        // Compared without case, against both the list file and its temporary file.
        if (IsListFileName(*contentPath)) {
            messages.append(QStringLiteral("The package \"%1\" is left out: its file \"%2\" would "
                                           "replace the content list.")
                                .arg(name, content));
            continue;
        }
        if (!targetPath) {
            messages.append(QStringLiteral("The package \"%1\" is left out: its target \"%2\" "
                                           "lies outside the user folder.")
                                .arg(name, target));
            continue;
        }
        // A missing size reads as 0 and is accepted. The size is the exact byte count
        // DLC_LocalFileOK asks for later.
        if (size < 0) {
            messages.append(
                QStringLiteral("The package \"%1\" is left out: its size %2 is no size.")
                    .arg(name)
                    .arg(size));
            continue;
        }
        // The item keeps the raw target beside the joined path, because DlcTargetRefusal checks
        // the raw target's first folder.
        TdlcItem& item = dlc.item[dlc.count++];
        item.name = name;
        item.url = places.baseAddress() + *contentPath;
        item.LocalFile = Join(places.contentFolder, *contentPath);
        item.targetpath = Join(places.userFolder, *targetPath);
        item.size = size;
        item.target = target;
    }
    return messages;
}

std::optional<QString> DlcTargetRefusal(const TdlcItem& item) {
    // Only the target's first folder counts, compared with case: target "X/y" is allowed when X is
    // among DlcFiles::TargetFolders.
    const QString folder = SafeEntryPath(item.target).value_or(QString()).section('/', 0, 0);
    QStringList allowed;
    for (const char* name : DlcFiles::TargetFolders) allowed.append(QLatin1String(name));
    if (allowed.contains(folder)) return std::nullopt;
    return QStringLiteral("The package \"%1\" was not installed: its target \"%2\" is not inside "
                          "the folders content is installed into (%3). Tell the content server's "
                          "keeper.")
        .arg(item.name, item.target, allowed.join(QStringLiteral(", ")));
}

// Checks existence and exact size only; the contents are not checked.
bool DLC_LocalFileOK(const QString& file, qint64 size) {
    const QFileInfo info(file);
    return info.isFile() && info.size() == size;
}

QString DlcItemState(const TdlcItem& item) {
    return DLC_LocalFileOK(item.LocalFile, item.size) ? QStringLiteral("Ready")
                                                      : QStringLiteral("Not Downloaded");
}

QString DlcItemLine(const TdlcItem& item) {
    return item.name + QStringLiteral("...............   ") + DlcItemState(item);
}

// An exact match anywhere wins over a match that differs only in case. The result is -1 when
// neither is found.
int FindDlcItem(const Tdlc& dlc, const QString& name) {
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < dlc.count; ++i)
            if (dlc.item[i].name.compare(name, cs) == 0) return i;
    return -1;
}

namespace {

// Unreachable leaves the switch and gets the longer text below.
QString RemoteAccessText(DlcRemoteAccess access) {
    switch (access) {
    case DlcRemoteAccess::Available:
        return QStringLiteral("Available");
    case DlcRemoteAccess::Missing:
        return QStringLiteral("Not Available");
    case DlcRemoteAccess::Unreachable:
        break;
    }
    return QStringLiteral("Unavailable: the server cannot be reached; check the connection and "
                          "open the list again.");
}

} // namespace

// The local size reads 0 when the file is missing, and both sizes are given as text for display.
DlcItemDetails DescribeDlcItem(const TdlcItem& item, DlcRemoteAccess access) {
    const QFileInfo local(item.LocalFile);
    return {QDir::toNativeSeparators(item.LocalFile),
            QString::number(local.isFile() ? local.size() : 0), QString::number(item.size),
            RemoteAccessText(access)};
}
