// The output windows inside the desktop program: the main window's commands open them, "Render
// Mosaic" runs the wizard's creation on the main window's worker thread, the guide cards'
// overview shows the mosaic before any project was opened, and the ID text size is one for the
// work plans and the main view.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/TfnewprojectADV.h"
#include "output/assembly/TileCount.h"
#include "output/ui/TfPosCard.h"
#include "output/ui/TfRobotCode.h"
#include "output/ui/TfTileCount.h"
#include "output/ui/TfWorkPlan.h"
#include "tools/ui/EditTools.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

class OutputWindowsInDesktop : public DesktopFixture {
protected:
    template <typename Window> Window* openedBy(const char* button) {
        QTest::mouseClick(child<QToolButton>(&main(), button), Qt::LeftButton);
        auto* window = main().findChild<Window*>();
        EXPECT_TRUE(window && window->isVisible()) << button;
        return window;
    }
};

TEST_F(OutputWindowsInDesktop, AWizardMosaicGoesToEveryWindowAndRendersAgainWithoutATile) {
    showMain();
    auto* wizard = main().findChild<TfnewprojectADV*>();
    main().runCommand(MainCommand::NewMosaic);
    QString text;
    startSmallMosaic(*wizard, text);
    ASSERT_TRUE(QTest::qWaitFor([&text] { return !text.isEmpty(); }, 120000));
    wizard->hide();

    // No project has been opened: the cards' overview shows the mosaic the view shows.
    ASSERT_TRUE(session().mainThumbnail.isNull());
    auto* cards = openedBy<TfPosCard>("Button_poscard");
    ASSERT_TRUE(cards);
    EXPECT_TRUE(cards->overview().hasPicture());

    auto* robot = openedBy<TfRobotCode>("bt_robotcode");
    ASSERT_TRUE(robot);
    EXPECT_EQ(robot->findChild<QLabel*>("Label_hcount")->text(), "Horizontal Tile Count :8");

    auto* stats = openedBy<TfTileCount>("bttilecount");
    ASSERT_TRUE(stats);
    child<QRadioButton>(stats, "RadioButton_bycount")->click();
    const int mostUsed = stats->table().front().ID;
    auto* list = child<QListWidget>(stats, "ListView_tiles");
    ASSERT_EQ(list->count(), session().projectLibrary.usedSlots());
    list->item(0)->setCheckState(Qt::Unchecked);
    const QImage before = session().mosaicPicture;
    int mainBarMoves = 0;
    QObject::connect(main().progressBar(), &QProgressBar::valueChanged,
                     [&mainBarMoves](int value) { mainBarMoves += value > 0; });
    QTest::mouseClick(child<QPushButton>(stats, "Button_render"), Qt::LeftButton);
    EXPECT_TRUE(main().busy()) << "the creation runs as the main window's long work";
    EXPECT_FALSE(child<QPushButton>(stats, "Button_render")->isEnabled());
    waitIdle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return child<QPushButton>(stats, "Button_render")->isEnabled(); }, 10000));
    EXPECT_GT(mainBarMoves, 0);
    EXPECT_EQ(CountTileUse(session().project, session().projectLibrary)[mostUsed], 0);
    // The list is filled again: the tile is there with count 0 and without its check.
    const std::vector<TCountID>& table = stats->table();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [mostUsed](const TCountID& e) { return e.ID == mostUsed; });
    ASSERT_NE(row, table.end());
    EXPECT_EQ(row->Count, 0);
    EXPECT_EQ(list->item(static_cast<int>(row - table.begin()))->checkState(), Qt::Unchecked);
    EXPECT_NE(session().mosaicPicture, before);
    EXPECT_EQ(main().view()->picture(), session().mosaicPicture);
}

TEST_F(OutputWindowsInDesktop, TheWorkPlansAndTheMainViewShareTheIdTextSize) {
    showMain();
    open(copyOfProject());
    auto* plan = openedBy<TfWorkPlan>("bt_WorkPlan");
    ASSERT_TRUE(plan);
    auto* size = child<QSpinBox>(plan, "SpinEdit_fontsize");
    EXPECT_EQ(size->value(), 18);
    size->setValue(30);
    QTest::mouseClick(child<QPushButton>(plan, "Button_onepage"), Qt::LeftButton);
    waitIdle();
    EXPECT_EQ(child<QLineEdit>(&main(), "Edit_IDheight")->text(), "30");
    EXPECT_EQ(session().idTextSize, 30.0f);

    auto* height = child<QLineEdit>(&main(), "Edit_IDheight");
    height->setText("24");
    QTest::mouseClick(child<QToolButton>(&main(), "Button2_tileid"), Qt::LeftButton);
    waitIdle();
    plan->hide();
    openedBy<TfWorkPlan>("bt_WorkPlan");
    EXPECT_EQ(size->value(), 24);
}

TEST_F(OutputWindowsInDesktop, RenderMosaicAsksAboutHandEditsThatAreNotSaved) {
    showMain();
    open(copyOfProject());
    // A stroke of the pen on the first cell: an edit not saved yet.
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    const TCell& cell = session().project.Cells[0][0];
    const double s = session().project.cfg.PreviewScale * main().view()->zoom();
    QTest::mouseClick(main().view(), Qt::LeftButton, {},
                      QPoint(qRound(cell.CellCenterReal.X * s), qRound(cell.CellCenterReal.Y * s)));
    ASSERT_TRUE(main().findChild<EditTools*>()->hasUnsavedEdits());
    const int edited = cell.TileID;

    auto* stats = openedBy<TfTileCount>("bttilecount");
    ASSERT_TRUE(stats);
    QString question;
    answerBox(QMessageBox::Cancel, &question);
    QTest::mouseClick(child<QPushButton>(stats, "Button_render"), Qt::LeftButton);
    EXPECT_EQ(question, UnsavedEditsQuestion);
    // The scores may still be worked out again after the edit; no rendering follows.
    waitIdle();
    EXPECT_TRUE(main().findChild<EditTools*>()->hasUnsavedEdits()) << "the edits stay";
    EXPECT_EQ(session().project.Cells[0][0].TileID, edited);
}
