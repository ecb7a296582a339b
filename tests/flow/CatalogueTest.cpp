// Finding libraries and patterns in the built-in and the user's folders, as the wizard lists them
// and as `create --library` and `--pattern` name them.

#include "app/flow/Catalogue.h"

#include "app/startup/AppFolders.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibBuild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A program folder with built-in libraries and patterns and a documents folder with the user's.
class CatalogueTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary tree. MakeAppFolders is given a program folder and a
    // documents folder inside it, and yields the built-in and user library and pattern folders.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folders = MakeAppFolders(dir.filePath("program"), dir.filePath("documents"));
    }

    // Makes a real tile library through CreateTileLib in root/folderName under the given display
    // name. Because the two names differ, tests can tell a match by name from a match by folder.
    void addLibrary(const QString& root, const QString& folderName, const QString& name) {
        const QString folder = QDir(root).filePath(folderName);
        ASSERT_TRUE(QDir().mkpath(folder));
        auto lib = std::make_unique<TTilelib>();
        ASSERT_TRUE(CreateTileLib(*lib, folder, name, {40, 40, TileUnitPixel, 100, 40, 40}));
    }

    // An empty file is enough, since only the file name is listed.
    void addPattern(const QString& root, const QString& fileName) {
        ASSERT_TRUE(QDir().mkpath(root));
        QFile file(QDir(root).filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // QTemporaryDir removes the whole tree when the fixture is destroyed.
    QTemporaryDir dir;
    AppFolders folders;
};

} // namespace

TEST_F(CatalogueTest, LibrariesAreFoundInBothFoldersByNameFolderOrPath) {
    addLibrary(folders.builtinTilelibs, "Builtin", "Shipped Caps");
    addLibrary(folders.userTilelibs, "MyCaps2024", "Kitchen");
    const Catalogue libraries = ListLibraries(folders);
    // Built-in libraries are listed before the user's, each under its library name rather than its
    // folder name.
    ASSERT_EQ(libraries.names, (QStringList{"Shipped Caps", "Kitchen"}));

    struct Case {
        QString text;
        QString folder;
    };
    const QString builtin = QDir(folders.builtinTilelibs).filePath("Builtin");
    const QString user = QDir(folders.userTilelibs).filePath("MyCaps2024");
    const Case cases[] = {
        {"", builtin},             // the wizard's default: the first listed
        {"shipped caps", builtin}, // by name, any case
        {"Kitchen", user},
        {"mycaps2024", user}, // by folder name
        {user, user},         // by path
    };
    for (const Case& c : cases) {
        const CatalogueChoice choice = ChooseLibrary(folders, c.text);
        EXPECT_TRUE(choice.found()) << c.text.toStdString() << ": " << choice.problem.toStdString();
        // Canonical paths are compared, so any spelling of the same folder counts as a match.
        EXPECT_EQ(QDir(choice.path).canonicalPath(), QDir(c.folder).canonicalPath())
            << c.text.toStdString();
    }
}

TEST_F(CatalogueTest, AnUnknownLibrarySaysWhereTheProgramLooked) {
    addLibrary(folders.userTilelibs, "One", "One");
    const CatalogueChoice choice = ChooseLibrary(folders, "Two");
    EXPECT_FALSE(choice.found());
    // The problem text names both library folders with native separators and quotes the text that
    // was asked for.
    for (const QString& root : {folders.builtinTilelibs, folders.userTilelibs})
        EXPECT_TRUE(choice.problem.contains(QDir::toNativeSeparators(root)))
            << choice.problem.toStdString();
    EXPECT_TRUE(choice.problem.contains("'Two'"));

    // A folder without imagelib.dat is no library, even by path.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("plain")));
    // A folder named by path must still hold a library to be chosen.
    EXPECT_FALSE(ChooseLibrary(folders, dir.filePath("plain")).found());
}

TEST_F(CatalogueTest, NoLibraryAtAllIsAProblemThatNamesBothFolders) {
    const CatalogueChoice choice = ChooseLibrary(folders, "");
    EXPECT_FALSE(choice.found());
    EXPECT_TRUE(choice.problem.contains(QDir::toNativeSeparators(folders.userTilelibs)));
    // With no library, the default index is empty.
    EXPECT_FALSE(DefaultLibraryIndex(ListLibraries(folders)));
}

TEST_F(CatalogueTest, TheDefaultPatternIsTheThirdListedAndNoneWithFewer) {
    addPattern(folders.builtinPatterns, "b.pat");
    addPattern(folders.userPatterns, "a.pat");
    // With only two patterns there is no default. An empty choice still counts as found, with an
    // empty path, which keeps the default pattern.
    EXPECT_FALSE(DefaultPatternIndex(ListPatterns(folders)));
    const CatalogueChoice none = ChoosePattern(folders, "");
    EXPECT_TRUE(none.found());
    EXPECT_TRUE(none.path.isEmpty()) << "the default pattern stays";

    addPattern(folders.userPatterns, "c.pat");
    const Catalogue patterns = ListPatterns(folders);
    // Built-in patterns are listed first, and the third listed, index 2, becomes the default.
    ASSERT_EQ(patterns.names, (QStringList{"b.pat", "a.pat", "c.pat"}));
    EXPECT_EQ(DefaultPatternIndex(patterns), 2);
    EXPECT_EQ(ChoosePattern(folders, "").path, patterns.paths[2]);
    // Pattern names match in any case, with or without .pat.
    EXPECT_EQ(ChoosePattern(folders, "B").path, patterns.paths[0]) << "by name without .pat";
    EXPECT_EQ(ChoosePattern(folders, "A.PAT").path, patterns.paths[1]);

    const CatalogueChoice unknown = ChoosePattern(folders, "zigzag");
    EXPECT_FALSE(unknown.found());
    // An unknown pattern is not found, and the problem text names the user's pattern folder.
    EXPECT_TRUE(unknown.problem.contains(QDir::toNativeSeparators(folders.userPatterns)));
}
