#pragma once
// Hostile archives for the tests of the package readers: a ZIP archive whose entry states another
// uncompressed size than it holds, made by patching the size in both the entry's local header and
// its central directory record (libzip checks that the two agree).

#include <QByteArray>
#include <QtEndian>

// Sets the stated uncompressed size of the entry named name in the archive bytes zip. False when
// the archive has no such entry.
inline bool PatchStatedSize(QByteArray& zip, const QByteArray& name, quint32 size) {
    bool patched = false;
    const auto patchAt = [&](const QByteArray& signature, int nameLengthAt, int nameAt,
                             int sizeAt) {
        for (qsizetype at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            const quint16 length = qFromLittleEndian<quint16>(zip.constData() + at + nameLengthAt);
            if (zip.mid(at + nameAt, length) != name) continue;
            qToLittleEndian<quint32>(size, zip.data() + at + sizeAt);
            patched = true;
        }
    };
    patchAt(QByteArray("PK\x03\x04", 4), 26, 30, 22); // local header
    patchAt(QByteArray("PK\x01\x02", 4), 28, 46, 24); // central directory record
    return patched;
}
