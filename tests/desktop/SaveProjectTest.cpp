// Saving from the main window: the save-project window with its questions, saving a project back
// into its own folder, and saving the view as a picture.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/flow/ProjectFolder.h"
#include "app/shell/SaveProjectForm.h"
#include "base/FolderLock.h"

#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QWindow>

namespace {

// Fixture whose helpers all reach the save window through the main window's parts, so each call
// sees the same window that the buttons show and hide.
class SaveProjectTest : public DesktopFixture {
protected:
    TfSaveProject* saveWindow() { return main().parts().saveProject; }
    QLineEdit* nameField() { return child<QLineEdit>(saveWindow(), "ed_projectname"); }
    QLineEdit* folderField() { return child<QLineEdit>(saveWindow(), "ed_projectfolder"); }

    // "Save Project", then the folder typed in and "Save Mosaic" pressed; answer is pressed in
    // the question that follows (NoButton: none is expected).
    QString saveInto(const QString& folder, QMessageBox::StandardButton answer) {
        // Each call reopens the window with the main window's "Save" button, so callers can save
        // again after the window has closed.
        QTest::mouseClick(child<QToolButton>(&main(), "Button_saveprj"), Qt::LeftButton);
        EXPECT_TRUE(saveWindow()->isVisible());
        folderField()->setText(QDir::toNativeSeparators(folder));
        QString question;
        // The answer is set up before the click, because the question box opens during the click
        // and would otherwise wait for input. With NoButton nothing is set up, and the returned
        // text stays empty.
        if (answer != QMessageBox::NoButton) answerBox(answer, &question);
        QTest::mouseClick(child<QPushButton>(saveWindow(), "btSaveMosaic"), Qt::LeftButton);
        // The window is expected to close even when the answer is No and nothing is written.
        EXPECT_FALSE(saveWindow()->isVisible());
        // Lets the save finish before the caller checks the files on disk.
        waitIdle();
        return question;
    }

    // Every tile picture of a project folder with its bytes.
    static std::map<QString, QByteArray> tilePictures(const QString& folder) {
        // Keyed by file name in a sorted map, so two results compare equal only when they hold the
        // same names with the same bytes. A folder without "ready" gives an empty map.
        std::map<QString, QByteArray> tiles;
        const QDir ready(QDir(folder).filePath("ready"));
        for (const QString& tile : ready.entryList(QDir::Files))
            tiles[tile] = read(ready.filePath(tile));
        return tiles;
    }
};

} // namespace

// The first part checks the proposals and the errors, which keep the window open. The later parts
// save into a used folder, a missing folder and an empty folder.
TEST_F(SaveProjectTest, TheSaveWindowProposesAFolderAsksAndSaves) {
    open(copyOfProject());
    QTest::mouseClick(child<QToolButton>(&main(), "Button_saveprj"), Qt::LeftButton);
    ASSERT_TRUE(saveWindow()->isVisible());
    EXPECT_EQ(saveWindow()->windowTitle(), "Save Mosaic Project");
    EXPECT_EQ(saveWindow()->size(), QSize(489, 160));
    // The proposed name is "Verlanto" before anything is typed.
    EXPECT_EQ(nameField()->text(), "Verlanto");
    // Escaped so that native separators and dots in the user projects path match literally.
    const QString projects =
        QRegularExpression::escape(QDir::toNativeSeparators(folders().userProjects + '/'));
    // The proposed folder is the projects folder, then the name, then four digits and five
    // dash-separated groups of one or two digits.
    EXPECT_TRUE(QRegularExpression('^' + projects + R"(Verlanto\d{4}(-\d{1,2}){5}$)")
                    .match(folderField()->text())
                    .hasMatch())
        << folderField()->text().toStdString();
    // The typed text is added after the proposed name, giving "VerlantoCafe", and the folder
    // proposal follows it.
    QTest::keyClicks(nameField(), "Cafe");
    EXPECT_TRUE(QRegularExpression('^' + projects + R"(VerlantoCafe\d{4}(-\d{1,2}){5}$)")
                    .match(folderField()->text())
                    .hasMatch())
        << "the folder follows the name: " << folderField()->text().toStdString();

    struct Box {
        const char* name;
        const char* folder;
        QString text;
    };
    // The first case has an empty name and the second an empty folder; each must show its own
    // error text.
    const Box errors[] = {{"", "x", SaveProjectTexts::NameMissing},
                          {"Cafe", "", SaveProjectTexts::FolderMissing}};
    for (const Box& e : errors) {
        nameField()->setText(e.name);
        folderField()->setText(e.folder);
        QString text;
        // Cancel closes the error box, and the save window is expected to stay open for a
        // correction.
        answerBox(QMessageBox::Cancel, &text);
        QTest::mouseClick(child<QPushButton>(saveWindow(), "btSaveMosaic"), Qt::LeftButton);
        EXPECT_EQ(text, e.text);
        EXPECT_TRUE(saveWindow()->isVisible()) << "the window stays open";
    }
    // Closed so that saveInto can open it again through the button.
    saveWindow()->close();

    // A folder that holds something: No saves nothing, Yes saves beside what is there.
    const QString used = work.filePath("used");
    // An empty notes.txt makes the folder non-empty, which brings up the NotEmpty question.
    QDir().mkpath(used);
    QFile notes(QDir(used).filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // No answers the question, and no project file is written.
    EXPECT_EQ(saveInto(used, QMessageBox::No), SaveProjectTexts::NotEmpty);
    EXPECT_FALSE(QFileInfo::exists(QDir(used).filePath("Mosaic.Prj")));
    // Yes writes the project beside notes.txt, which is kept.
    EXPECT_EQ(saveInto(used, QMessageBox::Yes), SaveProjectTexts::NotEmpty);
    EXPECT_TRUE(QFileInfo::exists(QDir(used).filePath("Mosaic.Prj")));
    EXPECT_TRUE(QFileInfo::exists(QDir(used).filePath("notes.txt")));
    // After saving, the main window's title begins with the saved folder's name.
    EXPECT_EQ(main().windowHandle()->title(), "used - Verlanto Standard V20.2");

    // A folder that does not exist is made on Yes; an empty one is saved into without a question.
    const QString fresh = work.filePath("new/deeper");
    // The folder "new/deeper" does not exist at either level; Yes to CreateFolder makes it and
    // saves into it.
    EXPECT_EQ(saveInto(fresh, QMessageBox::Yes), SaveProjectTexts::CreateFolder);
    EXPECT_TRUE(QFileInfo::exists(QDir(fresh).filePath("Mosaic.Prj")));
    const QString empty = work.filePath("empty");
    QDir().mkpath(empty);
    // NoButton sets up no answer, so an empty folder must save without any box.
    saveInto(empty, QMessageBox::NoButton);
    // Saving also writes the mosaic picture beside the project file.
    EXPECT_TRUE(QFileInfo::exists(QDir(empty).filePath("MosaicPicture.jpg")));

    // The saved project opens again and shows the same mosaic.
    const QImage shown = main().view()->picture();
    auto fromSaved = std::make_unique<Desktop>(folders());
    // The fresh desktop takes over, and the old one stays in fromSaved until the test ends.
    std::swap(desktop, fromSaved);
    open(QDir(used).filePath("Mosaic.Prj"));
    EXPECT_TRUE(session().project.Rendered);
    EXPECT_EQ(main().view()->picture().size(), shown.size());
    // The library root is the saved folder with a trailing slash.
    EXPECT_EQ(session().projectLibrary.rootFolder(), used + '/');
}

TEST_F(SaveProjectTest, SavingIntoItsOwnFolderTwiceKeepsEveryTilePicture) {
    const QString file = copyOfProject();
    const QString folder = QFileInfo(file).absolutePath();
    const auto before = tilePictures(folder);
    // A non-empty snapshot keeps the comparison below from passing trivially.
    ASSERT_FALSE(before.empty());
    open(file);
    for (int round = 0; round < 2; ++round) {
        // The project folder already holds the project's files, so each save asks NotEmpty.
        EXPECT_EQ(saveInto(folder, QMessageBox::Yes), SaveProjectTexts::NotEmpty);
        // Two rounds check that a second save over the first still leaves every tile picture's
        // bytes unchanged.
        EXPECT_EQ(tilePictures(folder), before) << "round " << round;
    }
    auto again = std::make_unique<Desktop>(folders());
    std::swap(desktop, again);
    open(file);
    EXPECT_TRUE(session().project.Rendered);
}

// In the last case the typed name ends in .png while the JPG filter is chosen. A PNG file is
// expected, so the typed extension decides over the filter.
TEST_F(SaveProjectTest, SavePictureWritesTheFormatOfTheChosenFilter) {
    open(copyOfProject());
    const QSize size = main().view()->picture().size();
    struct Case {
        const char* name;
        const char* filter;
        const char* written;
        const char* format;
    };
    const Case cases[] = {
        {"plain", "JPG (*.jpg)", "plain.jpg", "jpeg"},
        {"bitmap", "Bitmap (*.bmp)", "bitmap.bmp", "bmp"},
        {"lossless", "PNG (*.png)", "lossless.png", "png"},
        {"named.png", "JPG (*.jpg)", "named.png", "png"},
    };
    for (const Case& c : cases) {
        // The file dialog's answer is set up before the action opens the modal dialog.
        answerFileDialog(work.filePath(c.name), c.filter);
        child<QAction>(&main(), "MI_savepic")->trigger();
        waitIdle();
        QImageReader reader(work.filePath(c.written));
        // The reader's format comes from the written file, so a wrongly encoded file fails even if
        // its extension is right.
        EXPECT_EQ(reader.format(), c.format) << c.written;
        EXPECT_EQ(reader.size(), size) << c.written;
    }
}

TEST_F(SaveProjectTest, AFolderAnotherProgramIsWritingIsNotSavedInto) {
    open(copyOfProject());
    const QString held = work.filePath("held");
    QDir().mkpath(held);
    {
        // The lock is held only inside this block, as another program would hold it.
        const FolderLock other = FolderLock::take(held);
        ASSERT_TRUE(other.held());
        // Ok closes the error box. Its text must name the folder in native separators.
        const QString error = saveInto(held, QMessageBox::Ok);
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(held)) &&
                    error.contains("is being changed by"))
            << error.toStdString();
        // While the folder is locked, nothing is written into it.
        EXPECT_TRUE(QDir(held).isEmpty());
    }
    // Once the lock is released at the end of the block, the same empty folder saves with no box,
    // and the question text stays empty.
    EXPECT_EQ(saveInto(held, QMessageBox::NoButton), QString());
    EXPECT_TRUE(QFileInfo::exists(QDir(held).filePath("Mosaic.Prj")));
}
