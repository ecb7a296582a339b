#pragma once
// Conversion between the records' short strings and QString. Text is stored in the system's
// 8-bit encoding (UTF-8 here), so every file name and folder survives the round trip; text longer
// than the record holds is cut at a character boundary.

#include "base/FileRecord.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

template <std::size_t Capacity> QString ToQString(const ShortString<Capacity>& text) {
    return QString::fromLocal8Bit(text.Chars, std::min<qsizetype>(text.Length, Capacity));
}

template <std::size_t Capacity>
void AssignText(ShortString<Capacity>& target, const QString& text) {
    QByteArray bytes = text.toLocal8Bit();
    qsizetype n = std::min<qsizetype>(bytes.size(), Capacity);
    // Step back over UTF-8 continuation bytes so no character is split.
    while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
    target.assign({bytes.constData(), static_cast<std::size_t>(n)});
}
