#pragma once
// Conversion between the records' short strings (Latin-1 bytes) and QString.

#include "base/FileRecord.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

template <std::size_t Capacity> QString ToQString(const ShortString<Capacity>& text) {
    return QString::fromLatin1(text.Chars, std::min<qsizetype>(text.Length, Capacity));
}

// Characters outside Latin-1 become '?'; text beyond Capacity bytes is cut.
template <std::size_t Capacity>
void AssignText(ShortString<Capacity>& target, const QString& text) {
    const QByteArray latin1 = text.toLatin1();
    target.assign({latin1.constData(), static_cast<std::size_t>(latin1.size())});
}
