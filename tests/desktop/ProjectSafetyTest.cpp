// The user's work in the main window: "Render Mosaic" keeps the open project's own settings,
// every unsaved change shows "*" in the title and is asked about before it is closed or replaced,
// the scores stay up to date, the crop frame follows the mosaic's aspect, and a long run can be
// cancelled without touching the project.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/QualityReport.h"
#include "output/ui/TfTileCount.h"
#include "tools/ui/EditTools.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// Helpers work on the desktop session the main window shows; clickOnCell and tiles read the
// current project, so they must be called after a project or mosaic exists.
class ProjectSafety : public DesktopFixture {
protected:
    // The title the desktop shows, with "*" where the window marks unsaved changes.
    QString shownTitle() { return main().windowHandle()->title(); }

    TfnewprojectADV* openWizard() {
        main().runCommand(MainCommand::NewMosaic);
        auto* wizard = main().findChild<TfnewprojectADV*>();
        EXPECT_TRUE(wizard && wizard->isVisible());
        return wizard;
    }

    // Focus and select all make the typed digits replace the old value rather than add to it, and
    // Enter commits it as a user would. QAbstractSpinBox covers both integer and decimal spin
    // boxes.
    void typeInto(QWidget* window, const char* box, const char* value) {
        auto* edit = child<QAbstractSpinBox>(window, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Enter);
    }

    std::vector<int> tiles() {
        std::vector<int> ids;
        // Lists every cell's TileID in forEachCell order; -1 marks an empty cell, as the render
        // test counts.
        session().project.forEachCell([&ids](const TCell& cell) { ids.push_back(cell.TileID); });
        return ids;
    }

    void clickOnCell(int x, int y) {
        const TCell& cell = session().project.Cells[y][x];
        // View pixels are cell coordinates times PreviewScale times zoom: a centre at (40, 30)
        // with PreviewScale 0.5 and zoom 2 is clicked at (40, 30).
        const double s = session().project.cfg.PreviewScale * main().view()->zoom();
        QTest::mouseClick(
            main().view(), Qt::LeftButton, {},
            QPoint(qRound(cell.CellCenterReal.X * s), qRound(cell.CellCenterReal.Y * s)));
    }
};

} // namespace

TEST_F(ProjectSafety, RenderMosaicKeepsTheOpenedProjectsSizeGroutAndPicture) {
    showMain();
    // The wizard holds the settings of another mosaic.
    TfnewprojectADV* wizard = openWizard();
    // The wizard gets a 20 x 20 cell count so that taking the wizard's settings instead of the
    // project's would show up as a different Hcc or Vcc.
    typeInto(wizard, "sbhcc", "20");
    typeInto(wizard, "sbvcc", "20");
    wizard->hide();

    open(copyOfProject());
    // As a project saved with a grout of its own.
    session().options.GroutColor = 0xFFAA2211;
    const TprojectCFG opened = session().project.cfg;
    const QImage working = session().mainImage;
    ASSERT_FALSE(main().isWindowModified());

    QTest::mouseClick(child<QToolButton>(&main(), "bttilecount"), Qt::LeftButton);
    auto* stats = main().findChild<TfTileCount*>();
    ASSERT_TRUE(stats && stats->isVisible());
    QTest::mouseClick(child<QPushButton>(stats, "Button_render"), Qt::LeftButton);
    ASSERT_TRUE(main().busy());
    waitIdle();

    EXPECT_TRUE(session().project.Rendered);
    EXPECT_EQ(session().project.cfg.Hcc, opened.Hcc);
    EXPECT_EQ(session().project.cfg.Vcc, opened.Vcc);
    EXPECT_EQ(session().project.cfg.WidthPx, opened.WidthPx);
    EXPECT_EQ(session().project.cfg.HeightPx, opened.HeightPx);
    EXPECT_EQ(session().options.GroutColor, 0xFFAA2211u);
    EXPECT_EQ(session().mainImage, working);
    const std::vector<int> rendered = tiles();
    EXPECT_EQ(std::count(rendered.begin(), rendered.end(), -1), 0) << "no empty cells";
    // Rendering counts as an unsaved change: the window is marked modified, and the title puts "*"
    // right after the project name.
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_EQ(shownTitle(), "copy* - Verlanto Standard V20.2");
}

TEST_F(ProjectSafety, ACreatedMosaicIsAskedAboutBeforeQuitOrOpen) {
    showMain();
    // Without a project the title has no name, and a created mosaic adds "*" at its end.
    EXPECT_EQ(shownTitle(), "Verlanto Standard V20.2");
    TfnewprojectADV* wizard = openWizard();
    QString done;
    startSmallMosaic(*wizard, done);
    ASSERT_TRUE(QTest::qWaitFor([&done] { return !done.isEmpty(); }, 120000));
    waitIdle();
    wizard->hide();
    EXPECT_TRUE(main().isWindowModified());
    EXPECT_EQ(shownTitle(), "Verlanto Standard V20.2*");

    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    QString question;
    answerBox(QMessageBox::Cancel, &question);
    // Ctrl+Q asks first, and Cancel keeps the window open.
    QTest::keyClick(&main(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(question, UnsavedEditsQuestion);
    EXPECT_TRUE(main().isVisible()) << "Cancel keeps the program open";

    question.clear();
    answerBox(QMessageBox::Cancel, &question);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_openprj"), Qt::LeftButton);
    EXPECT_EQ(question, UnsavedEditsQuestion);
    EXPECT_FALSE(main().busy()) << "nothing is opened";

    const QString file = copyOfProject();
    // Discard lets the open go on to the file dialog, which is answered with the copied project;
    // afterwards the window is no longer modified.
    answerBox(QMessageBox::Discard);
    answerFileDialog(file);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_openprj"), Qt::LeftButton);
    waitIdle();
    EXPECT_FALSE(main().isWindowModified());
    EXPECT_EQ(shownTitle(), "copy - Verlanto Standard V20.2");

    // An edit marks it again.
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    clickOnCell(0, 0);
    EXPECT_EQ(shownTitle(), "copy* - Verlanto Standard V20.2");
}

TEST_F(ProjectSafety, TheScoresShowAfterOpeningAndAreWorkedOutAgainAfterAnEdit) {
    showMain();
    open(copyOfProject());
    auto* score = child<QLabel>(&main(), "Label_score");
    EXPECT_FALSE(score->text().isEmpty());
    EXPECT_FALSE(score->toolTip().isEmpty());

    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    clickOnCell(1, 1);
    // Right after the edit the label shows the placeholder text, until the recomputed scores
    // replace it; the wait allows up to 30 s for that.
    EXPECT_EQ(score->text(), ScoresWorkedOutText);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !score->text().isEmpty() && score->text() != ScoresWorkedOutText; }, 30000));
    waitIdle();
    EXPECT_FALSE(score->toolTip().isEmpty());
}

TEST_F(ProjectSafety, ChoosingAnotherPatternFitsTheCropFrameToTheMosaicsAspect) {
    showMain();
    TfnewprojectADV* wizard = openWizard();
    child<QTabWidget>(wizard, "tab1")->setCurrentIndex(WizardPage::SizeAndPattern);
    auto* patterns = child<QListWidget>(wizard, "lbPatterns");
    ASSERT_GT(patterns->count(), 1);
    for (int row = 0; row < patterns->count(); ++row) {
        // Read before each click, so every pattern is compared with the crop frame that the
        // previous choice left.
        const TRectF before = session().source.cropRect();
        QListWidgetItem* item = patterns->item(row);
        patterns->scrollToItem(item);
        QTest::mouseClick(patterns->viewport(), Qt::LeftButton, {},
                          patterns->visualItemRect(item).center());
        ASSERT_EQ(patterns->currentRow(), row);
        const TRectF crop = session().source.cropRect();
        const TprojectCFG& cfg = session().project.cfg;
        EXPECT_NEAR(crop.width() / crop.height(), cfg.WidthPx / cfg.HeightPx, 1e-3)
            << item->text().toStdString();
        // Left + Right is twice the frame's horizontal centre: Left 100 and Right 500 give 600, a
        // centre of 300, which must stay within half a pixel.
        EXPECT_NEAR(crop.Left + crop.Right, before.Left + before.Right, 1.0)
            << item->text().toStdString();
    }
}

TEST_F(ProjectSafety, ACancelledCreateMosaicLeavesTheProjectAsItWas) {
    showMain();
    TfnewprojectADV* wizard = openWizard();
    typeInto(wizard, "sbhcc", "40");
    typeInto(wizard, "sbvcc", "30");
    child<QTabWidget>(wizard, "tab1")->setCurrentIndex(WizardPage::RenderOption);
    auto* create = child<QPushButton>(wizard, "ButtonStartMosaic");
    QString done;
    answerBox(QMessageBox::Ok, &done);
    QTest::mouseClick(create, Qt::LeftButton);
    // The first creation runs to the end; its tiles and picture become the state the cancelled run
    // must leave untouched.
    ASSERT_TRUE(QTest::qWaitFor([&done] { return !done.isEmpty(); }, 120000));
    waitIdle();
    const std::vector<int> before = tiles();
    const QImage picture = session().mosaicPicture;

    auto* cancel = child<QPushButton>(wizard, "bt_cancelCreate");
    EXPECT_FALSE(cancel->isVisible());
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(main().busy());
    // Both cancel buttons, the wizard's and the main window's, show only while the run is busy,
    // and they are hidden again once it stops.
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&main(), "Button_cancelWork")->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    waitIdle();

    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(child<QPushButton>(&main(), "Button_cancelWork")->isVisible());
    EXPECT_EQ(child<QLabel>(wizard, "Label_timecost2")->text(),
              "Cancelled: the project is as it was before Create Mosaic.");
    EXPECT_TRUE(session().project.Rendered);
    // The cancelled run changes no cell, no picture in the session and nothing in the view.
    EXPECT_EQ(tiles(), before);
    EXPECT_EQ(session().mosaicPicture, picture);
    EXPECT_EQ(main().view()->picture(), picture);
}
