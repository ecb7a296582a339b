/*
 * Checks that setting up program settings fixes the organization name, application name and
 * version, and moves settings files below the folder named by HomeVariable. The test points that
 * variable at a temporary folder. It checks where both the default QSettings and an explicit INI
 * one resolve, writes a probe value, then restores the variable.
 */
#include "app/startup/ProgramSettings.h"
#include "app/startup/AppFolders.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ProgramSettings, TheProgramIsNamedAndAHomeFolderKeepsTheSettingsOfItsOwn) {
    QTemporaryDir home;
    // The old value is kept and put back at the end, because the environment is shared by every
    // test in the process.
    const QByteArray before = qgetenv(HomeVariable);
    qputenv(HomeVariable, home.path().toLocal8Bit());
    SetUpProgramSettings(QStringLiteral("V9.9"));
    EXPECT_EQ(QCoreApplication::organizationName(), "Verlanto");
    EXPECT_EQ(QCoreApplication::applicationName(), "Verlanto");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "V9.9");

    // The desktop's own settings and the content server's setting both stay in the folder.
    const QString inside = home.filePath("settings") + "/Verlanto/";
    QSettings desktop;
    // The content server's settings use the INI format in user scope with the same names. They
    // must land in the same settings folder as the desktop's own.
    const QSettings server(QSettings::IniFormat, QSettings::UserScope, "Verlanto", "Verlanto");
    EXPECT_TRUE(desktop.fileName().startsWith(inside)) << desktop.fileName().toStdString();
    EXPECT_TRUE(server.fileName().startsWith(inside)) << server.fileName().toStdString();
    desktop.setValue("probe", 1);
    // sync forces the write, so that the status and the file's existence can be checked.
    desktop.sync();
    EXPECT_EQ(desktop.status(), QSettings::NoError);
    EXPECT_TRUE(QFileInfo::exists(desktop.fileName()));
    qputenv(HomeVariable, before);
}
