#pragma once
// The line that ends an output: what was written and where.

#include <QString>

// "<what> written to <where>", where a file or folder in the system's spelling.
QString WrittenText(const QString& what, const QString& where);
