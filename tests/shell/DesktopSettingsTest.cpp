/*
 * Checks the saved desktop preferences: each dialog's last folder, the recent-project list and the
 * web addresses, all read back through QSettings. A fixture points the native user-scope settings
 * file into a fresh temporary folder and clears it, so every test starts with nothing stored and
 * the fallbacks show. The tests make real files and folders because the expectations below drop
 * folders and projects that are no longer on disk.
 */
#include "app/shell/DesktopSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Settings in a folder of their own for each test.
class DesktopSettingsTest : public ::testing::Test {
protected:
    // The organization and application names must be set before any default-constructed QSettings,
    // which takes its file from them. setPath moves the native user file into the temporary
    // folder, and clear() removes whatever an earlier run left there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QCoreApplication::setOrganizationName("VerlantoTests");
        QCoreApplication::setApplicationName("DesktopSettingsTest");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("cfg"));
        QSettings().clear();
    }

    // Makes an empty file at name under the temporary folder, creating its parent folders first,
    // and returns the full path. The file only has to exist.
    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DesktopSettingsTest, EachDialogRemembersItsOwnFolder) {
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::OpenProject, "/fallback"), "/fallback");
    // A file path is stored as the folder that holds it: OpenProject reads back dir/a, the same as
    // ProjectFolder, which was given the folder itself.
    DesktopSettings::rememberFolder(DialogFolder::OpenProject, file("a/Mosaic.Prj"));
    DesktopSettings::rememberFolder(DialogFolder::ProjectFolder, dir.filePath("a"));
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::OpenProject, "/fallback"),
              dir.filePath("a"));
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::ProjectFolder, "/fallback"),
              dir.filePath("a"));
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::SavePicture, "/fallback"), "/fallback");

    // Once the folder is deleted, the stored value is no longer returned and the fallback comes
    // back.
    ASSERT_TRUE(QDir(dir.filePath("a")).removeRecursively());
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::OpenProject, "/fallback"), "/fallback")
        << "a folder that is gone is not offered";
}

TEST_F(DesktopSettingsTest, RecentProjectsSurviveAndForgetRemovedOnes) {
    const QString first = file("one/Mosaic.Prj");
    const QString second = file("two/Mosaic.Prj");
    DesktopSettings::addRecentProject(first);
    DesktopSettings::addRecentProject(second);
    // The project added last comes first. Deleting its file removes it from what recentProjects
    // returns.
    EXPECT_EQ(DesktopSettings::recentProjects(), QStringList({second, first}));
    ASSERT_TRUE(QFile::remove(second));
    EXPECT_EQ(DesktopSettings::recentProjects(), QStringList{first});
}

TEST_F(DesktopSettingsTest, WebAddressesAreSettings) {
    const WebAddresses defaults = DesktopSettings::webAddresses();
    EXPECT_TRUE(defaults.site.startsWith("https://"));
    EXPECT_TRUE(defaults.forum.startsWith("https://"));
    // Writing the "web/forum" key overrides only the forum address, while the site keeps its
    // default.
    QSettings().setValue("web/forum", "https://forum.example.net/");
    EXPECT_EQ(DesktopSettings::webAddresses().forum, "https://forum.example.net/");
    EXPECT_EQ(DesktopSettings::webAddresses().site, defaults.site);
}
