/*
 * Checks which command-line argument start-up treats as a project to open. Only an argument after
 * the program name that names an existing file counts. The test makes an empty project file in a
 * temporary folder and runs a table of argument lists against it.
 */
#include "app/startup/CommandLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, OnlyAnExistingFileIsAProjectToOpen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath("Mosaic.Prj");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // A missing file, a folder, an empty string and an empty list each give an empty string. An
    // extra argument after the project is ignored.
    struct Case {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{"verlanto"}, ""},
        {{"verlanto", project}, project},
        {{"verlanto", project, "extra"}, project},
        {{"verlanto", dir.filePath("missing.Prj")}, ""},
        {{"verlanto", dir.path()}, ""},
        {{"verlanto", ""}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineProject(c.arguments), c.expected)
            << c.arguments.join(' ').toStdString();
}

} // namespace
