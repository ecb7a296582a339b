#pragma once
// A suite of program runs sharing one data folder (made once per suite, as the first run unpacks
// the packaged content into it) and each test a work folder of its own.

#include "cli/CliRunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

class CliSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { home_ = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { home_.reset(); }
    static RunResult run(const QStringList& arguments,
                         const QMap<QString, QString>& environment = {}) {
        return RunVerlanto(home_->path(), arguments, environment);
    }
    static QString sample(const char* name) { return QDir(VERLANTO_SAMPLES).filePath(name); }
    QString path(const QString& name) const { return work_.filePath(name); }

    inline static std::unique_ptr<QTemporaryDir> home_;
    QTemporaryDir work_;
};
