#pragma once
// Every fuzz target hands its input to a loader as a file: this writes it to one temporary file
// that lives for the whole run.

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

inline QString WriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(name));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return file;
}
