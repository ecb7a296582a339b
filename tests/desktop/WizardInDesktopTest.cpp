// The wizard inside the desktop program: "New" shows it with the first picture start-up gave it,
// its run holds the main window's commands, and the mosaic it makes shows in the main view.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/TfnewprojectADV.h"
#include "app/flow/QualityReport.h"
#include "tools/ui/EditTools.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

TEST_F(DesktopFixture, NewShowsTheWizardAndItsMosaicGoesIntoTheMainView) {
    showMain();
    auto* wizard = main().findChild<TfnewprojectADV*>();
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(wizard->isReady());
    EXPECT_FALSE(session().source.isEmpty()) << "start-up gave the wizard a packaged picture";

    main().runCommand(MainCommand::NewMosaic);
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->parentWidget(), &main());

    QString text;
    startSmallMosaic(*wizard, text);
    EXPECT_TRUE(main().busy()) << "the main window's commands wait for the run";
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 120000));
    EXPECT_EQ(text, "Project rendered successfully!");
    EXPECT_FALSE(main().busy());
    EXPECT_EQ(session().project.cfg.Hcc, 8);
    EXPECT_FALSE(session().mosaicPicture.isNull());
    EXPECT_EQ(main().view()->picture(), session().mosaicPicture);
}

TEST_F(DesktopFixture, TheStatusBarShowsTheScoresOfACreatedMosaicUntilItsCellsChange) {
    showMain();
    auto* wizard = main().findChild<TfnewprojectADV*>();
    main().runCommand(MainCommand::NewMosaic);
    auto* score = child<QLabel>(&main(), "Label_score");
    EXPECT_TRUE(score->text().isEmpty());

    QString text;
    startSmallMosaic(*wizard, text);
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 120000));
    // The scores of the mosaic the view shows, as the one-thread road computes them.
    const ScoreResult expected = ScoreSession(session());
    ASSERT_TRUE(expected.result);
    EXPECT_EQ(score->text(), ScoreStatusText(expected.score));
    EXPECT_EQ(score->toolTip(), ScoreLines(expected.score).join('\n'));
    EXPECT_TRUE(score->isVisible());
    wizard->hide();

    // A stroke of the pen changes a cell: the scores are worked out again for the edited mosaic.
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    const int pen = main().findChild<EditTools*>()->penTile();
    int x = 0;
    while (session().project.Cells[0][x].TileID == pen) ++x;
    const TCell& cell = session().project.Cells[0][x];
    const double s = session().project.cfg.PreviewScale * main().view()->zoom();
    QTest::mouseClick(main().view(), Qt::LeftButton, {},
                      QPoint(qRound(cell.CellCenterReal.X * s), qRound(cell.CellCenterReal.Y * s)));
    ASSERT_EQ(cell.TileID, pen);
    EXPECT_EQ(score->text(), ScoresWorkedOutText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return score->text() != ScoresWorkedOutText; }, 30000));
    waitIdle();
    const ScoreResult edited = ScoreSession(session());
    ASSERT_TRUE(edited.result);
    EXPECT_EQ(score->text(), ScoreStatusText(edited.score));

    // A new creation shows its scores; so does an opened project.
    answerBox(QMessageBox::Discard); // the hand edit
    main().runCommand(MainCommand::NewMosaic);
    text.clear();
    startSmallMosaic(*wizard, text);
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 120000));
    EXPECT_FALSE(score->text().isEmpty());
    open(copyOfProject());
    const ScoreResult opened = ScoreSession(session());
    ASSERT_TRUE(opened.result);
    EXPECT_EQ(score->text(), ScoreStatusText(opened.score));
}
