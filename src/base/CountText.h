#pragma once
// A count with its noun in the right number: "1 cell", "2 cells".

#include <QString>

inline QString CountText(qint64 count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}
