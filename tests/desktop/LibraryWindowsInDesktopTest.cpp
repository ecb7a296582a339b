/*
 * Checks the library windows as the desktop hosts them. The Manage Lib command opens the library
 * browser on the packaged library, and libraries sharing one name are told apart by their folder
 * in both the wizard's list and the browser's. A library made through the new-library dialog
 * appears in the wizard at once, is filled with photographs as the main window's long job and is
 * saved with their count.
 */
#include "DesktopFixture.h"

#include "app/desktop/TfnewprojectADV.h"
#include "dlc/LibraryPackage.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"
#include "tilelib/ui/LibraryWindows.h"
#include "tilelib/ui/TfLibraryBrowser.h"
#include "tilelib/ui/TfLibraryEditor.h"
#include "tilelib/ui/TfNewLibrary.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace {

class LibraryWindowsInDesktopTest : public DesktopFixture {
protected:
    // Row texts of a list in order.
    QStringList items(QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
};

TEST_F(LibraryWindowsInDesktopTest, ManageLibOpensTheBrowserWithThePackagedLibrary) {
    showMain();
    main().runCommand(MainCommand::ManageLib);
    TfLibraryBrowser& browser = desktop->libraryWindows().browser();
    EXPECT_TRUE(browser.isVisible());
    EXPECT_EQ(browser.windowTitle(), "Cap Library");
    EXPECT_TRUE(items(child<QListWidget>(&browser, "ListBox_libs")).contains("CapsLib2020_6R"));
}

TEST_F(LibraryWindowsInDesktopTest, TwoLibrariesOfOneNameShowTheirFoldersInEveryList) {
    // Two libraries share the name Beer caps and one has a name of its own: the shared name gets
    // its folder in brackets, the other stays bare.
    const AppFolders own = useOwnHome();
    const QDir libraries(own.userTilelibs);
    dlctest::MakeLibrary(libraries.filePath("BeerCaps"), "Beer caps", {"a.png"});
    dlctest::MakeLibrary(libraries.filePath("BeerCaps2"), "Beer caps", {"b.png"});
    dlctest::MakeLibrary(libraries.filePath("Wine"), "Wine corks", {"c.png"});
    const QStringList shown{"Beer caps (BeerCaps)", "Beer caps (BeerCaps2)", "Wine corks"};

    desktop->wizard().NPA_Init();
    auto* wizardLibraries = child<QListWidget>(&desktop->wizard(), "lb_imgliblist");
    EXPECT_EQ(items(wizardLibraries), shown);

    showMain();
    main().runCommand(MainCommand::ManageLib);
    TfLibraryBrowser& browser = desktop->libraryWindows().browser();
    auto* browserLibraries = child<QListWidget>(&browser, "ListBox_libs");
    // The browser lists the packaged library too.
    const QStringList listed = items(browserLibraries);
    for (const QString& text : shown) EXPECT_TRUE(listed.contains(text)) << text.toStdString();
    // The bare shared name appears nowhere, so neither library is shown ambiguously.
    EXPECT_FALSE(listed.contains("Beer caps"));
    // The second "Beer caps" is the one in BeerCaps2.
    const int second = int(listed.indexOf("Beer caps (BeerCaps2)"));
    ASSERT_GE(second, 0);
    // A real click on the row, so the selection goes through the browser's own handling before its
    // selected folder is read.
    QTest::mouseClick(browserLibraries->viewport(), Qt::LeftButton, {},
                      browserLibraries->visualItemRect(browserLibraries->item(second)).center());
    EXPECT_EQ(browser.selectedFolder(), libraries.filePath("BeerCaps2"));
}

TEST_F(LibraryWindowsInDesktopTest, ANewLibraryFilledOnTheWorkerThreadAppearsInTheWizard) {
    const AppFolders own = useOwnHome();
    desktop->wizard().NPA_Init();
    auto* wizardLibraries = child<QListWidget>(&desktop->wizard(), "lb_imgliblist");
    // The fresh home has no libraries, so the wizard's list starts empty.
    ASSERT_TRUE(items(wizardLibraries).isEmpty());

    LibraryWindows& windows = desktop->libraryWindows();
    main().runCommand(MainCommand::ManageLib);
    windows.browser().findChild<QAction*>("Button_newlib")->trigger();
    child<QLineEdit>(&windows.newLibrary(), "Edit_name")->setText("Table caps");
    const QString folder = QDir(own.userTilelibs).filePath("Table caps");
    child<QLineEdit>(&windows.newLibrary(), "Edit_folder")->setText(folder);
    // The Yes answers the box that the OK click brings up.
    answerBox(QMessageBox::Yes);
    windows.newLibrary().findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(IsTileLibFolder(folder));
    EXPECT_EQ(items(wizardLibraries), QStringList{"Table caps"});

    QStringList photos;
    // Twenty plain pictures of different hues (0, 17, 34 and so on), saved in the test's work
    // folder.
    for (int i = 0; i < 20; ++i) {
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 17, 180, 200));
        photos << work.filePath(QStringLiteral("photo%1.png").arg(i));
        ASSERT_TRUE(picture.save(photos.back()));
    }
    TfLibraryEditor& editor = windows.editor();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_TRUE(editor.addPhotographs(photos));
    // Right after adding, the work is still running as the main window's job, and Manage Lib is
    // disabled until it ends.
    EXPECT_TRUE(main().busy()) << "the photographs are added as the main window's long work";
    EXPECT_FALSE(main().findChild<QAction*>("MenuItem_managelib")->isEnabled());
    waitIdle();
    EXPECT_FALSE(editor.adding());
    EXPECT_EQ(session().editedLibrary.Count, 20);
    EXPECT_EQ(child<QListWidget>(&editor, "ListBox_tiles")->count(), 20);

    editor.findChild<QAction*>("Button_save")->trigger();
    // Saving writes the count of 20 to the library's data file.
    EXPECT_EQ(ReadLibCount(LibDataFile(folder)), 20);
}

} // namespace
