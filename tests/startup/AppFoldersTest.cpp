/*
 * Checks how the program and user folders are derived and made, and how leftovers of interrupted
 * work are cleared. MakeAppFolders builds every path from a program folder and a documents folder.
 * ResolveAppFolders and DocumentsFolder use the home environment variable in place of the standard
 * Documents location when it is set and not empty. CreateUserFolders makes only the user side and
 * names a folder it cannot make. HomeVariableOverride restores the variable when it goes out of
 * scope, so no test leaves it changed for another.
 */
#include "app/startup/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sets or clears VERLANTO_HOME for the life of the object and puts the old value back after.
class HomeVariableOverride {
public:
    // The old value, or the fact that none was set, is saved in the initializer before anything
    // changes. qEnvironmentVariableIsSet tells unset apart from set-to-empty, so restoring can
    // unset the variable rather than leave it empty.
    explicit HomeVariableOverride(const std::optional<QString>& value)
        : old_(qEnvironmentVariableIsSet(HomeVariable)
                   ? std::optional<QByteArray>(qgetenv(HomeVariable))
                   : std::nullopt) {
        if (value)
            qputenv(HomeVariable, value->toLocal8Bit());
        else
            qunsetenv(HomeVariable);
    }
    // Puts the saved value back, or unsets the variable when it was not set before.
    ~HomeVariableOverride() {
        if (old_)
            qputenv(HomeVariable, *old_);
        else
            qunsetenv(HomeVariable);
    }

private:
    // nullopt means the variable was not set before the override.
    std::optional<QByteArray> old_;
};

TEST(AppFolders, EveryFolderHangsOffTheProgramOrTheDocumentsFolder) {
    // A trailing slash and a "./" segment are both cleaned to the same program path, and the
    // trailing slash on the documents folder is dropped too.
    for (const char* program : {"/opt/verlanto/bin", "/opt/verlanto/bin/", "/opt/verlanto/./bin"}) {
        const AppFolders f = MakeAppFolders(program, "/home/ann/Documents/");
        EXPECT_EQ(f.program, "/opt/verlanto/bin");
        EXPECT_EQ(f.builtinData, "/opt/verlanto/bin/Data");
        EXPECT_EQ(f.builtinTilelibs, "/opt/verlanto/bin/Data/Tilelibs");
        EXPECT_EQ(f.builtinPatterns, "/opt/verlanto/bin/Data/Patterns");
        EXPECT_EQ(f.user, "/home/ann/Documents/Verlanto Standard");
        EXPECT_EQ(f.userTilelibs, "/home/ann/Documents/Verlanto Standard/Tilelibs");
        EXPECT_EQ(f.userPatterns, "/home/ann/Documents/Verlanto Standard/Patterns");
        EXPECT_EQ(f.userProjects, "/home/ann/Documents/Verlanto Standard/Projects");
        EXPECT_EQ(f.content, "/home/ann/Documents/Verlanto Standard/DLCs");
    }
}

TEST(AppFolders, RelativeFoldersAreMadeAbsolute) {
    // Relative paths are resolved against the current working directory.
    const AppFolders f = MakeAppFolders("bin", "docs");
    const QString current = QDir::currentPath();
    EXPECT_EQ(f.program, current + "/bin");
    EXPECT_EQ(f.userProjects, current + "/docs/Verlanto Standard/Projects");
    EXPECT_EQ(f.content, current + "/docs/Verlanto Standard/DLCs");
}

TEST(AppFolders, HomeVariableTakesThePlaceOfTheDocumentsFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        // The inner block ends the override before the cases that clear the variable.
        const HomeVariableOverride set(home.path());
        EXPECT_EQ(ResolveAppFolders("/opt/v").user, home.path() + "/Verlanto Standard");
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An unset variable and an empty one both count as absent, so DocumentsFolder returns the
    // standard Documents location.
    for (const std::optional<QString>& unset :
         {std::optional<QString>(), std::optional<QString>("")}) {
        const HomeVariableOverride cleared(unset);
        EXPECT_EQ(DocumentsFolder(), documents);
    }
}

TEST(AppFolders, CreatesTheUserFoldersButNeverTheBuiltInOnes) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The documents folder is nested and does not exist yet, so creating the user folders must
    // also make its parents. A second call on folders that already exist must still succeed.
    const AppFolders f = MakeAppFolders(root.filePath("program"), root.filePath("deep/documents"));
    ASSERT_TRUE(CreateUserFolders(f).ok);
    for (const QString& folder :
         {f.user, f.userTilelibs, f.userPatterns, f.userProjects, f.content})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    for (const QString& folder : {f.program, f.builtinData})
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    EXPECT_TRUE(CreateUserFolders(f).ok) << "folders that exist are fine";
}

TEST(AppFolders, AFolderThatCannotBeCreatedIsNamed) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const AppFolders f = MakeAppFolders(root.filePath("program"), root.path());
    // A file sitting at the patterns path makes that folder impossible to create. The message must
    // name it with native separators, and the tile library folder is already made by then.
    QFile blocker(f.userPatterns); // a file where a folder belongs
    ASSERT_TRUE(QDir().mkpath(f.user) && blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const IoResult result = CreateUserFolders(f);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.contains(QDir::toNativeSeparators(f.userPatterns)))
        << result.message.toStdString();
    EXPECT_TRUE(QFileInfo(f.userTilelibs).isDir()) << "the folders before it are made";
}

} // namespace

// The leftovers are hidden staging folders named "." plus a folder's name plus ".saving-" or
// "-unpacking-" and a suffix. They sit next to the user folder and inside pattern and tile library
// subfolders at any depth. Staging names for other folders, a different suffix and plain files
// must all stay, and the call is expected to return an empty list here.
TEST(ClearInterruptedWork, ReachesEveryPlaceAnInstallStages) {
    QTemporaryDir documents;
    const AppFolders folders = MakeAppFolders(documents.filePath("program"), documents.path());
    ASSERT_TRUE(CreateUserFolders(folders).ok);
    const auto write = [](const QString& file) {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write("x") == 1;
    };
    const QStringList leftovers = {
        documents.filePath(".Verlanto Standard.saving-Ab12Cd/new.pat"),
        documents.filePath(".Verlanto Standard-unpacking-Ab12Cd/new.pat"),
        folders.userPatterns + "/Extra/.Sub.saving-Ab12Cd/a.pat",
        folders.userPatterns + "/Extra/Sub/.Deeper.saving-Ab12Cd/a.pat",
        folders.userTilelibs + "/Sets/.Beer.saving-Ab12Cd/imagelib.dat",
        folders.userTilelibs + "/Sets/Beer/.Inner.saving-Ab12Cd/imagelib.dat",
    };
    for (const QString& file : leftovers) ASSERT_TRUE(write(file)) << file.toStdString();
    const QStringList kept = {documents.filePath(".Other.saving-Ab12Cd/a.txt"),
                              documents.filePath(".Verlanto Standard.notes-Ab12Cd/a.txt"),
                              folders.userPatterns + "/Extra/Sub/a.pat"};
    for (const QString& file : kept) ASSERT_TRUE(write(file)) << file.toStdString();

    EXPECT_EQ(ClearInterruptedWork(folders), QStringList());
    for (const QString& file : leftovers)
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).path())) << file.toStdString();
    for (const QString& file : kept) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}
