/*
 * Tests for the grout colour window and the project info window, driven through the EditTools held
 * by the ToolWindows fixture. The grout window shows the stored colour and changes it in two
 * stages: the colour box changes only the label, and Apply hands a full redraw to the fixture's
 * long work. That long work runs the job on a worker thread and keeps the tools busy until the
 * queued done callback runs, so tests wait on viewRedrawn. The info window's text is checked
 * against ProjectInfo_Fill, and the screenshot test checks that drawing every tool window leaves
 * the cells untouched.
 */
#include "ToolWindowsFixture.h"

#include "tools/ProjectInfo.h"
#include "tools/ui/ToolScreenshots.h"

#include <QColorDialog>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

class GroutWindow : public ToolWindows {
protected:
    TfGroutColor& grout() { return tools->groutWindow(); }
};

TEST_F(GroutWindow, OpensWithTheProjectsGroutColour) {
    // The stored value must agree with the colour and label expected below: its low three bytes
    // 0A, 14, 1E are 10, 20, 30.
    m.session->options.GroutColor = 0xFF0A141E;
    tools->showGroutColor();
    EXPECT_TRUE(grout().isVisible());
    EXPECT_EQ(grout().windowTitle(), "Change Grout Color");
    EXPECT_EQ(grout().color(), QColor(10, 20, 30));
    EXPECT_EQ(labelText(grout(), "Label_groutcolor"), "R10 G20 B30");
    // The expected caption is matched exactly, trailing space included.
    EXPECT_EQ(control<QPushButton>(grout(), "Button_apply")->text(), "Apply ");
}

TEST_F(GroutWindow, TheColourBoxChangesTheLabelOnly) {
    tools->showGroutColor();
    const TAlphaColor before = m.session->options.GroutColor;
    QTest::mouseClick(control<QPushButton>(grout(), "ColorBox_grout"), Qt::LeftButton);
    auto* dialog = control<QColorDialog>(grout(), "ColorDialog_grout");
    ASSERT_TRUE(dialog->isVisible());
    dialog->setCurrentColor(QColor(200, 100, 50));
    dialog->accept();
    EXPECT_EQ(labelText(grout(), "Label_groutcolor"), "R200 G100 B50");
    // The dialog's accepted colour reaches the label, but the project's options keep their old
    // value.
    EXPECT_EQ(m.session->options.GroutColor, before) << "only Apply changes the project";
}

TEST_F(GroutWindow, ApplyRedrawsWithTheGroutInsteadOfTheSourcePicture) {
    // This flag is set first so the test can show that Apply clears it.
    m.session->options.MainImageBackground = true;
    m.view.bitmap() = m.freshDrawing();
    // Select mode is on so that the blocked pick during the redraw can be checked on the picker's
    // label.
    tools->startSelect();
    tools->showGroutColor();
    grout().setColor(QColor(0, 0, 255));
    QSignalSpy redrawn(tools, &EditTools::viewRedrawn);
    // The drawing count is taken before the click so exactly one new drawing can be required.
    const int drawings = m.view.drawings();

    QTest::mouseClick(control<QPushButton>(grout(), "Button_apply"), Qt::LeftButton);
    // The fixture's long work sets busy before it starts the worker thread, so busy and a disabled
    // undo hold right after the click.
    EXPECT_TRUE(tools->busy());
    EXPECT_FALSE(tools->undoAction()->isEnabled());
    // This pick arrives while the redraw runs, so the picker must keep its untouched label.
    tools->pickCell({0, 0});
    EXPECT_EQ(labelText(tools->pickerWindow(), "Label_tileid"), "Tild ID")
        << "no picking while the picture is drawn";
    // Waiting runs the event loop, which lets the queued done callback clear busy and emit
    // viewRedrawn; the job gets up to 60 seconds.
    ASSERT_TRUE(redrawn.wait(60000));
    EXPECT_FALSE(tools->busy());
    // Progress is counted from the worker thread through the fixture's atomic, and more than one
    // report is required.
    EXPECT_GT(progressReports.load(), 1);
    // This is opaque blue in the same byte layout as the value set in the first test.
    EXPECT_EQ(m.session->options.GroutColor, 0xFF0000FFu);
    EXPECT_FALSE(m.session->options.MainImageBackground);
    EXPECT_EQ(m.view.drawings(), drawings + 1);
    EXPECT_EQ(m.view.bitmap(), m.freshDrawing());
    EXPECT_EQ(m.view.bitmap().pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(grout().isVisible()) << "the window stays for another try";
}

TEST_F(GroutWindow, WhileOtherWorkRunsTheColourStaysAsItWas) {
    tools->showGroutColor();
    const TRenderOptions before = m.session->options;
    grout().setColor(QColor(1, 2, 3));
    workRunning = true; // the main window draws a view mode, say
    // With workRunning set, the fixture's long work returns false without starting a job, so Apply
    // must change none of the options.
    QTest::mouseClick(control<QPushButton>(grout(), "Button_apply"), Qt::LeftButton);
    workRunning = false;
    EXPECT_EQ(m.session->options.GroutColor, before.GroutColor);
    EXPECT_EQ(m.session->options.MainImageBackground, before.MainImageBackground);
}

TEST_F(GroutWindow, EditsAfterTheRedrawGoIntoTheNewPicture) {
    tools->showGroutColor();
    grout().setColor(QColor(255, 0, 0));
    QSignalSpy redrawn(tools, &EditTools::viewRedrawn);
    QTest::mouseClick(control<QPushButton>(grout(), "Button_apply"), Qt::LeftButton);
    ASSERT_TRUE(redrawn.wait(60000));
    tools->startPen();
    // The pen edit lands after the redraw; the view then matches a fresh drawing only if the edit
    // went into the redrawn picture.
    clickPenRow(3);
    ASSERT_TRUE(press(centreOf({4, 4})));
    tools->viewReleased();
    EXPECT_EQ(m.view.bitmap(), m.freshDrawing());
}

TEST_F(ToolWindows, ProjectInfoShowsTheProjectsLines) {
    tools->showProjectInfo();
    TfProjectInfo& info = tools->infoWindow();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.windowTitle(), "Project Info");
    // The memo's text must equal the filled lines joined with newlines; the fourth line shows the
    // fixture's 5 by 6 mosaic.
    const QStringList lines = ProjectInfo_Fill(m.project(), m.library().cfg);
    EXPECT_EQ(control<QPlainTextEdit>(info, "Memo_info")->toPlainText(), lines.join('\n'));
    EXPECT_EQ(lines[3], "Mosaic contains 5 x 6 = 30 Tiles.");
}

TEST_F(ToolWindows, ScreenshotsShowEveryWindowWithoutChangingTheCells) {
    const auto before = m.snapshot();
    const std::vector<ToolWindowShot> shots = DrawToolWindows(*tools);
    QStringList names;
    for (const ToolWindowShot& shot : shots) {
        names << shot.name;
        EXPECT_FALSE(shot.picture.isNull()) << shot.name.toStdString();
        EXPECT_GT(shot.picture.width(), 200);
    }
    // The screenshots come back in this order, one per tool window.
    EXPECT_EQ(names, QStringList({"TfTilePicker", "TfTilePen", "TfGroutColor", "TfProjectInfo"}));
    EXPECT_EQ(m.snapshot(), before);
    // The picker's shot is at least 512 plus 128 pixels wide.
    EXPECT_TRUE(shots[0].picture.width() >= 512 + 128);
    // After the screenshots are taken, the picker shows a cell's caption and the pen holds tile 3,
    // while the snapshot comparison above shows no cell changed.
    EXPECT_TRUE(tools->pickerWindow().windowTitle().startsWith("Current Diff= "));
    EXPECT_EQ(tools->penWindow().penTile(), 3);
}

} // namespace
