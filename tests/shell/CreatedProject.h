#pragma once
// A project folder as `verlanto create` writes it: the program itself is run, in a home folder of
// its own, on a sample picture with the packaged library. The test target defines VERLANTO_BINARY
// and VERLANTO_SAMPLES.

#include <QDir>
#include <QProcess>
#include <QString>

// Makes a 12 x 8 mosaic of coffee.png in folder; empty on success, else what went wrong.
inline QString CreateProjectWithProgram(const QString& home, const QString& folder) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VERLANTO_HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VERLANTO_BINARY),
                  {QStringLiteral("create"), QDir(VERLANTO_SAMPLES).filePath("coffee.png"),
                   QStringLiteral("--out"), folder, QStringLiteral("--grid"),
                   QStringLiteral("12x8"), QStringLiteral("--cap-size"), QStringLiteral("24"),
                   QStringLiteral("--seed"), QStringLiteral("3")});
    if (!process.waitForFinished(300000)) return QStringLiteral("verlanto create did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}
