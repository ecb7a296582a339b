/*
 * Checks which way ChooseLaunch sends a command line: to the desktop or to the command handler.
 * The desktop is expected only with no arguments or with one project path, either an existing file
 * or a missing one; anything else, including an unknown word, an option or a folder, goes to a
 * command.
 */
#include "app/cli/Commands.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

TEST(ChooseLaunch, TheDesktopOnlyWithoutArgumentsOrForAProject) {
    QTemporaryDir dir;
    // QTemporaryFile replaces XXXXXX with a unique name, and open() creates the file, so the
    // project path exists on disk.
    QTemporaryFile projectFile(dir.filePath("XXXXXX.Prj"));
    ASSERT_TRUE(projectFile.open());
    const QString project = projectFile.fileName();

    struct Case {
        QStringList arguments;
        Launch launch;
    };
    const Case cases[] = {
        {{}, Launch::Desktop},
        {{project}, Launch::Desktop},
        {{dir.filePath("gone/Mosaic.prj")}, Launch::Desktop}, // a missing project is ignored
        {{"create", "x.png"}, Launch::Command},
        {{"crate", "x.png"}, Launch::Command}, // answered with an error, never the desktop
        {{"--help"}, Launch::Command},
        {{"--version"}, Launch::Command},
        {{"--frobnicate"}, Launch::Command},
        {{dir.path()}, Launch::Command}, // a folder is no project
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLaunch(c.arguments), c.launch) << c.arguments.join(' ').toStdString();
}
