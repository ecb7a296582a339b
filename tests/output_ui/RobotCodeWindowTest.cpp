// The robot code window driven as a user drives it.

#include "OutputWindowsFixture.h"
#include "output/assembly/RobotCodeFile.h"
#include "output/ui/FeederTableView.h"
#include "output/ui/TfRobotCode.h"

#include <QDir>
#include <QPlainTextEdit>

// Each test starts with the robot code window shown over the fixture's created mosaic.
class RobotCodeWindowTest : public OutputWindowsTest {
protected:
    RobotCodeWindowTest() { windows->showRobotCode(); }
    TfRobotCode& window() { return windows->robotCodeWindow(); }
    FeederTableView* feeders() { return control<FeederTableView>(window(), "Table_feeders"); }

    // Types text into the feeder table's cell, as a user does.
    void editFeeder(int row, int column, const QString& text) {
        QTableWidgetItem* item = feeders()->item(row, column);
        feeders()->setCurrentItem(item);
        // Opening the editor this way mirrors a double click; the open editor is then found among
        // the viewport's line edits.
        feeders()->editItem(item);
        // Closed editors wait for their deletion hidden.
        QLineEdit* editor = nullptr;
        // The last visible line edit is taken as the open one.
        for (QLineEdit* open : feeders()->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) editor = open;
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Return commits the edit, and processEvents lets queued handling run before the test
        // reads the table or the settings file.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Builds the reference program from the same project and library, and from the feeder table
    // reloaded from the test's settings file, so it follows any feeder edited before.
    QStringList expectedCode(const RobotPageSetup& setup) {
        return RobotPageProgram(session().project, session().projectLibrary,
                                LoadFeederTable(*settings()), setup);
    }
};

TEST_F(RobotCodeWindowTest, InfoLabelsFollowTheProjectAndThePageSize) {
    const TprojectCFG& cfg = session().project.cfg;
    EXPECT_EQ(labelText(window(), "Label_hcount"),
              QString("Horizontal Tile Count :%1").arg(cfg.Hcc));
    EXPECT_EQ(labelText(window(), "Label_vcount"), QString("Vertical Tile Count :%1").arg(cfg.Vcc));
    // Typing the page size is what updates the page count label below.
    type(window(), "SpinEdit_tilesH", "4");
    type(window(), "SpinEdit_tilesV", "2");
    // 6 x 5 cells in pages of 4 x 2: 2 x 3 pages.
    EXPECT_EQ(labelText(window(), "Label_pagecount"), "Page count: 2 x 3 = 6");
}

TEST_F(RobotCodeWindowTest, SinglePageShowsTheCodeOfTheChosenPageAndSaveCodeWritesIt) {
    type(window(), "SpinEdit_tilesH", "4");
    type(window(), "SpinEdit_tilesV", "2");
    type(window(), "SpinEdit_pageX", "1");
    type(window(), "SpinEdit_pageY", "2");
    click(window(), "Button_singlepage");
    waitIdle();
    // The setup lists tiles across, tiles down, page X and page Y in the order they were typed
    // above.
    const QStringList expected = expectedCode({4, 2, 1, 2});
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(window().code(), expected);
    EXPECT_EQ(window().code().front(), "(** Page X1Y2  **)");
    EXPECT_EQ(control<QPlainTextEdit>(window(), "Memo_code")->toPlainText(), expected.join('\n'));
    EXPECT_EQ(labelText(window(), "Label_lines"), RobotLinesText(expected));

    const QString file = m.dir.filePath("Robot_X1Y2.txt");
    // The dialog the save opens is answered with this path.
    modal::answerFileDialog(file);
    click(window(), "Button_savecode");
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file ends every line, the last one too, with CR LF, and holds Latin-1 bytes.
    EXPECT_EQ(saved.readAll(), (expected.join("\r\n") + "\r\n").toLatin1());
}

TEST_F(RobotCodeWindowTest, AnEditedFeederIsKeptInTheSettingsAndUsedByTheCode) {
    const int tiles = session().projectLibrary.usedSlots();
    // One row per used library slot; rows count from zero, so row 6 is feeder 7.
    ASSERT_EQ(feeders()->rowCount(), tiles); // feeder 1 to feeder tiles
    editFeeder(6, 0, "12.5");                // feeder 7: X
    // Column 1 is Y; text that is no number leaves the old value in place.
    editFeeder(6, 1, "abc");                 // no number: the Y stays
    // Coordinates are shown with two decimals.
    EXPECT_EQ(feeders()->item(6, 0)->text(), "12.50");
    EXPECT_EQ(feeders()->item(6, 1)->text(), FeederCoordinateText(DefaultFeederPoint(7).Y));
    const FeederTable kept = LoadFeederTable(*settings());
    EXPECT_EQ(FeederPoint(kept, 7).X, 12.5f);
    EXPECT_EQ(FeederPoint(kept, 7).Y, DefaultFeederPoint(7).Y);

    // A window made afresh (the next run of the program) shows the kept table.
    OutputHost nextRun;
    // A host holding only the settings reads the same ini file, as the next run of the program
    // would.
    nextRun.settings = [this] { return settings(); };
    FeederTableView again(nextRun, &mainWindow);
    again.showFeeders(tiles);
    EXPECT_EQ(again.item(6, 0)->text(), "12.50");

    click(window(), "Button_singlepage");
    waitIdle();
    // With no page set the window uses pages of 10 x 10 at page 0, 0; the edited feeder reaches
    // the code through the reloaded table.
    EXPECT_EQ(window().code(), expectedCode({10, 10, 0, 0}));

    // Restoring defaults changes both the table shown and the settings file.
    click(window(), "Button_defaultfeeders");
    EXPECT_EQ(feeders()->item(6, 0)->text(), FeederCoordinateText(DefaultFeederPoint(7).X));
    EXPECT_EQ(FeederPoint(LoadFeederTable(*settings()), 7).X, DefaultFeederPoint(7).X);
}

TEST_F(RobotCodeWindowTest, MultiPageWritesAFilePerPageIntoTheChosenFolder) {
    type(window(), "SpinEdit_tilesH", "4");
    type(window(), "SpinEdit_tilesV", "3");
    const QString folder = m.dir.filePath("robot");
    QDir().mkpath(folder);
    modal::answerFileDialog(folder);
    click(window(), "Button_multipage");
    waitIdle();
    // 6 x 5 cells in pages of 4 x 3 give 2 x 2 pages, so four files named by page X and then page
    // Y.
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files, QDir::Name),
        QStringList({"Robot_X0Y0.txt", "Robot_X0Y1.txt", "Robot_X1Y0.txt", "Robot_X1Y1.txt"}));
}
