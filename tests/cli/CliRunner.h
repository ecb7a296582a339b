#pragma once
// Running the program as a script would: a home folder of its own, the offscreen platform, and
// what it printed.

#include "ProgramRun.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using RunResult = ProgramRun;

// Runs the program with home as its data folder; environment adds to the test's own.
inline RunResult RunVerlanto(const QString& home, const QStringList& arguments,
                             QMap<QString, QString> environment = {}) {
    environment.insert("VERLANTO_HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    const ProgramRun run =
        RunProgram(VERLANTO_BINARY, arguments, {.environment = std::move(environment)});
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
