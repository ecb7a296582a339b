#pragma once
// Running the program as a script would: a home folder of its own, the offscreen platform, and
// what it printed.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct RunResult {
    int exitCode;
    QString out;
    QString err;
};

inline RunResult RunVerlanto(const QString& home, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VERLANTO_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(VERLANTO_BINARY, arguments);
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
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
