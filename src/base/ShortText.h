#pragma once
// Conversion between the records' short strings and QString. Text is stored in the system's
// 8-bit encoding (UTF-8 here), so every file name and folder survives the round trip; text longer
// than the record holds is cut at a character boundary. Files written by the original platform hold
// its ANSI code page (Windows-1252): bytes that are not valid UTF-8 are read as that. The records
// keep the bytes as they came, so such names are written back unchanged.

#include "base/FileRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>

// Windows-1252 text as QString: Latin-1 apart from the printable characters at 0x80 to 0x9F (the
// five bytes the code page leaves undefined keep their Latin-1 control characters).
inline QString FromWindows1252(QByteArrayView bytes) {
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

// UTF-8 text, or Windows-1252 when the bytes are not valid UTF-8.
inline QString FromStoredText(QByteArrayView bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromWindows1252(bytes);
}

template <std::size_t Capacity> QString ToQString(const ShortString<Capacity>& text) {
    return FromStoredText(QByteArrayView(text.Chars, std::min<qsizetype>(text.Length, Capacity)));
}

template <std::size_t Capacity>
void AssignText(ShortString<Capacity>& target, const QString& text) {
    QByteArray bytes = text.toLocal8Bit();
    qsizetype n = std::min<qsizetype>(bytes.size(), Capacity);
    // Step back over UTF-8 continuation bytes so no character is split.
    while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
    target.assign({bytes.constData(), static_cast<std::size_t>(n)});
}
