/*
 * Decides whether an output path may be written. A path that the run reads, directly or inside a
 * read folder, is refused first, so even force cannot write over an input. A folder is refused
 * next. An existing non-empty file is accepted only with force or when its opening bytes match the
 * output kind. The result is a message to show, or nothing when writing may go ahead.
 */
#include "output/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// The path a name stands for once links and "..": the name itself where nothing stands yet.
QString realPath(const QString& path) {
    // canonicalFilePath is empty when nothing exists at path. The parent folder is then resolved
    // and the name is appended, so a new output inside a linked folder still compares equal to its
    // real location. When the parent is missing too, the absolute path is cleaned instead.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty()) return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(folder).filePath(info.fileName());
}

bool isRead(const QString& file, const QStringList& inputs) {
    const QString target = realPath(file);
    for (const QString& input : inputs) {
        const QString read = realPath(input);
        // The trailing '/' stops a read folder /a/pic from claiming /a/pictures/x as one of its
        // files.
        if (target == read || (QFileInfo(read).isDir() && target.startsWith(read + u'/')))
            return true;
    }
    return false;
}

bool looksLike(const QString& file, OutputKind kind) {
    QFile existing(file);
    if (!existing.open(QIODevice::ReadOnly)) return false;
    // Only the first 64 KiB is examined, so a text file with a NUL byte after that point still
    // passes.
    const QByteArray start = existing.read(64 * 1024);
    switch (kind) {
    case OutputKind::Picture:
        // The read above moved the file position, so it is rewound so that QImageReader sees the
        // header.
        existing.seek(0);
        return QImageReader(&existing).canRead();
    case OutputKind::Workbook: // a workbook is a zip archive
        return start.startsWith("PK\x03\x04") || start.startsWith("PK\x05\x06");
    case OutputKind::Text:
        return !start.contains('\0');
    }
    return false;
}

QString kindName(OutputKind kind) {
    switch (kind) {
    case OutputKind::Picture:
        return QStringLiteral("a picture");
    case OutputKind::Workbook:
        return QStringLiteral("a spreadsheet (.xlsx)");
    case OutputKind::Text:
        return QStringLiteral("a text file");
    }
    return {};
}

} // namespace

std::optional<QString> OutputFileProblem(const QString& file, OutputKind kind,
                                         const QStringList& inputs, bool force) {
    const QString shown = QDir::toNativeSeparators(file);
    if (isRead(file, inputs))
        return QStringLiteral("%1 is read by this run and would be destroyed by writing it: choose "
                              "another output.")
            .arg(shown);
    const QFileInfo info(file);
    if (info.isDir()) return QStringLiteral("%1 is a folder: name a file to write.").arg(shown);
    // An empty file holds nothing that could be lost, so it may be written over whatever the kind.
    if (force || !info.exists() || info.size() == 0 || looksLike(file, kind)) return std::nullopt;
    return QStringLiteral("%1 exists and is not %2: choose another output, or add --force to "
                          "write over it.")
        .arg(shown, kindName(kind));
}
