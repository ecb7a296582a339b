// The work plan window driven as a user drives it.

#include "OutputWindowsFixture.h"
#include "output/assembly/WorkPlanPages.h"
#include "output/ui/TfWorkPlan.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

class WorkPlanWindowTest : public OutputWindowsTest {
protected:
    WorkPlanWindowTest() { windows->showWorkPlan(); }
    TfWorkPlan& window() { return windows->workPlanWindow(); }

    // The page as the headless output draws it for the window's current controls.
    QImage expectedPage(PageIndex page) {
        // Derives the settings from the window's current controls and the project configuration,
        // then draws the same page off screen. If the draw reports failure, the expectation marks
        // the test failed and the returned picture stays null.
        const WorkPlanControls c = window().controls();
        const TPlanSettings settings = Workplan_UpdateSettings(c, session().project.cfg);
        QImage picture;
        const DrawInputs inputs{session().project,   session().projectLibrary, session().options,
                                session().mainImage, session().mainImageScale, session().shapeMasks,
                                settings.FontSize};
        EXPECT_TRUE(DrawWorkPlanPage(inputs, settings, c.fillTileColor, page, picture));
        return picture;
    }
};

// The grid is 2 pages across and 1 down, so asking for page X 5 must fall back to the last column,
// page {1, 0}. Comparing against {0, 0} as well shows that the chosen index, not only the
// settings, decides the picture.
TEST_F(WorkPlanWindowTest, OnePageDrawsTheNamedPageCutToTheLastOneAndSharesTheTextSize) {
    // Counts every emission of the text-size signal; exactly one is expected once the page is
    // drawn with font size 30.
    QSignalSpy textSize(windows, &OutputWindows::idTextSizeChanged);
    type(window(), "SpinEdit_pagesH", "2");
    type(window(), "SpinEdit_pagesV", "1");
    type(window(), "SpinEdit_fontsize", "30");
    control<QCheckBox>(window(), "CheckBox_fillcolor")->click();
    type(window(), "Edit_pageX", "5"); // beyond the last page: the last one shows
    click(window(), "Button_onepage");
    waitIdle();
    ASSERT_FALSE(window().page().isNull());
    EXPECT_EQ(window().page().size(), QSize(1000, 1000));
    EXPECT_EQ(window().page(), expectedPage({1, 0}));
    EXPECT_NE(window().page(), expectedPage({0, 0}));
    // The number views of the main window take the new size.
    EXPECT_EQ(session().idTextSize, 30.0f);
    ASSERT_EQ(textSize.count(), 1);
    EXPECT_EQ(textSize.front().front().toFloat(), 30.0f);
    EXPECT_TRUE(labelText(window(), "Label_size").startsWith("Mosaic size: "));
}

// The session's text size is set before the window is shown again, so the spin box must pick up 25
// when the window opens.
TEST_F(WorkPlanWindowTest, TheMainViewsTextSizeShowsWhenTheWindowOpens) {
    session().idTextSize = 25;
    windows->showWorkPlan();
    EXPECT_EQ(control<QSpinBox>(window(), "SpinEdit_fontsize")->value(), 25);
}

TEST_F(WorkPlanWindowTest, BadBoxesAreRefusedWithAMessageAndDrawNothing) {
    struct Case {
        const char* box;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"SpinEdit_pagesH", "0", "The page counts must be at least 1."},
        {"SpinEdit_pagesV", "0", "The page counts must be at least 1."},
        {"Edit_pageX", "two", "'two' is not a valid integer value."},
        {"Edit_pageY", "1.5", "'1.5' is not a valid integer value."},
    };
    // All four boxes are first reset to valid values, so each case has exactly one bad entry.
    for (const Case& c : cases) {
        type(window(), "SpinEdit_pagesH", "3");
        type(window(), "SpinEdit_pagesV", "3");
        type(window(), "Edit_pageX", "0");
        type(window(), "Edit_pageY", "0");
        type(window(), c.box, c.text);
        QString message;
        // The answer is armed before the click because the message box appears during the click.
        // The box's text is captured into `message`.
        modal::answerBox(QMessageBox::Ok, &message);
        click(window(), "Button_onepage");
        EXPECT_EQ(message, c.message) << c.box;
        EXPECT_FALSE(workRunning) << c.box;
        EXPECT_TRUE(window().page().isNull()) << c.box;
    }
}

// Four pages in a 2 x 2 grid give one JPEG each, named by row Y and column X. Choosing the 2000
// resolution makes each file 2000 x 2000 pixels.
TEST_F(WorkPlanWindowTest, OutputAllPageWritesEveryPageIntoTheChosenFolder) {
    type(window(), "SpinEdit_pagesH", "2");
    type(window(), "SpinEdit_pagesV", "2");
    control<QRadioButton>(window(), "RadioButton_2000")->click();
    const QString folder = m.dir.filePath("plan");
    QDir().mkpath(folder);
    modal::answerFileDialog(folder);
    click(window(), "Button_outputall");
    waitIdle();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"WorkPlan_Page Y0X0.jpg", "WorkPlan_Page Y0X1.jpg",
                           "WorkPlan_Page Y1X0.jpg", "WorkPlan_Page Y1X1.jpg"}));
    EXPECT_EQ(QImage(QDir(folder).filePath("WorkPlan_Page Y1X1.jpg")).size(), QSize(2000, 2000));
}

TEST_F(WorkPlanWindowTest, CancelStopsOutputAllPageAndKeepsThePagesWrittenBefore) {
    type(window(), "SpinEdit_pagesH", "3");
    type(window(), "SpinEdit_pagesV", "3");
    const QString folder = m.dir.filePath("plan");
    QDir().mkpath(folder);
    QSignalSpy finished(&window(), &TfWorkPlan::runFinished);
    // Background jobs are held, so the running state and button states can be checked before any
    // page completes.
    holdJobs();
    modal::answerFileDialog(folder);
    click(window(), "Button_outputall");
    ASSERT_TRUE(workRunning);
    // While the pages are written nothing else starts; only Cancel can be pressed.
    EXPECT_FALSE(control<QPushButton>(window(), "Button_onepage")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window(), "Button_outputall")->isEnabled());
    ASSERT_TRUE(control<QPushButton>(window(), "Button_cancel")->isEnabled());
    click(window(), "Button_cancel");
    // The jobs are released only after Cancel, so they resume already cancelled. runFinished then
    // reports false, and fewer than the 3 x 3 = 9 files exist.
    release();
    waitIdle();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_LT(QDir(folder).entryList(QDir::Files).size(), 9);
    EXPECT_TRUE(control<QPushButton>(window(), "Button_outputall")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window(), "Button_cancel")->isEnabled());
}

TEST_F(WorkPlanWindowTest, TheZoomScalesThePreviewAndNamesTheScale) {
    click(window(), "Button_onepage");
    waitIdle();
    // A zoom value of 10 shows the 1000 x 1000 page as a 100 x 100 pixmap, which is 10 percent.
    // The label text must match `WorkPlanZoomText` for the same value.
    control<QSlider>(window(), "TrackBar_zoom")->setValue(10);
    EXPECT_EQ(labelText(window(), "Label_scale"), WorkPlanZoomText(10));
    EXPECT_EQ(control<QLabel>(window(), "Image_page")->pixmap().size(), QSize(100, 100));
    EXPECT_EQ(window().page().size(), QSize(1000, 1000)); // the page itself stays
}
