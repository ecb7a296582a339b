#pragma once
// Running the program as a script would: a home folder of its own, the offscreen platform, and
// what it printed.

#include "ProgramRun.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using RunResult = ProgramRun;

inline RunResult RunVerlanto(const QString& home, const QStringList& arguments) {
    const ProgramRun run =
        RunProgram(VERLANTO_BINARY, arguments,
                   {.environment = {{"VERLANTO_HOME", home}, {"QT_QPA_PLATFORM", "offscreen"}}});
    EXPECT_TRUE(run.finished) << run.err.toStdString();
    return run;
}

// Writes bytes into a new file at path.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The bytes of the file at path; none when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The last line of standard error: the one that names the problem.
inline QString LastLine(const QString& text) {
    return text.trimmed().split(u'\n').last();
}
