// The guide card window driven as a user drives it.

#include "OutputWindowsFixture.h"
#include "base/ShortText.h"
#include "output/assembly/GuideCardOutput.h"
#include "output/ui/TfPosCard.h"

#include <QDir>
#include <QSignalSpy>
#include <QSpinBox>

// Each test starts with the guide card window already shown over the fixture's created mosaic, so
// a test only sets the root path, queues its answers and clicks.
class GuideCardWindowTest : public OutputWindowsTest {
protected:
    GuideCardWindowTest() { windows->showGuideCards(); }
    TfPosCard& window() { return windows->guideCardWindow(); }

    // The cards the mosaic's use counts call for.
    QStringList expectedCards() {
        // Names every card the run should write: one per library slot below usedSlots whose
        // UseCount is above zero, so a tile the mosaic never uses gets no card.
        QStringList names;
        const TTilelib& library = session().projectLibrary;
        for (int i = 0; i < library.usedSlots(); ++i)
            if (library.items[i].UseCount > 0) names << GuideCardFileName(i);
        // Sorted so the list can be compared with the folder's entries listed by name, whatever
        // order the slots come in.
        names.sort();
        return names;
    }
};

TEST_F(GuideCardWindowTest, AnUnsavedProjectGetsTheMessageAndNoCards) {
    // The created mosaic has no root path yet, and this test depends on that to reach the unsaved
    // branch.
    ASSERT_TRUE(ToQString(session().project.cfg.RootPath).isEmpty());
    QString message;
    // The answer is queued before the click because the message box is modal and opens while the
    // click is still being handled.
    modal::answerBox(QMessageBox::Ok, &message);
    click(window(), "Button_start");
    EXPECT_EQ(message, GuideCardUnsavedMessage);
    // No job reached the fixture's start, so workRunning stays false and no GuideCard folder is
    // made.
    EXPECT_FALSE(workRunning);
    EXPECT_FALSE(QDir(m.dir.filePath("GuideCard")).exists());
}

TEST_F(GuideCardWindowTest, StartOutputWritesACardPerUsedTileAndOpensTheFolderOnYes) {
    // A root path inside the test's own directory puts the cards under its GuideCard folder.
    session().project.cfg.RootPath.assign(m.dir.path().toStdString());
    type(window(), "SpinEdit_count", "3");
    // The spy must exist before the click, or it would miss the single runFinished.
    QSignalSpy finished(&window(), &TfPosCard::runFinished);
    QString question;
    modal::answerBox(QMessageBox::Yes, &question);
    click(window(), "Button_start");
    waitIdle();
    // waitIdle ends once the done callback has run, but the final question can still be open then,
    // so the test waits up to ten seconds for its recorded text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question.isEmpty(); }, 10000));
    EXPECT_EQ(question, GuideCardFinishedQuestion);
    const QString folder = m.dir.filePath("GuideCard");
    const QStringList cards = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(cards, expectedCards());
    ASSERT_EQ(finished.count(), 1);
    // The second argument of runFinished is compared with the number of files actually written.
    EXPECT_EQ(finished.front().at(1).toInt(), cards.size());
    EXPECT_EQ(QImage(QDir(folder).filePath(cards.front())).size(), QSize(1800, 1200));
    // Yes makes the window open the folder, which the fixture's host records in opened.
    EXPECT_EQ(QDir(opened.value(0)), QDir(folder));
    const int count = session().projectLibrary.usedSlots();
    // The progress label ends at count - 1 of count, where count is every used slot, not only the
    // cards written.
    EXPECT_EQ(labelText(window(), "Label_progress"), GuideCardProgressText(count - 1, count));
    EXPECT_EQ(window().options().indicatorCount, 3);
}

TEST_F(GuideCardWindowTest, NoOnTheFinalQuestionOpensNothing) {
    session().project.cfg.RootPath.assign(m.dir.path().toStdString());
    modal::answerBox(QMessageBox::No);
    click(window(), "Button_start");
    waitIdle();
    // The No answer closes the last modal box; until then the run has not finished its question.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 10000));
    EXPECT_FALSE(QDir(m.dir.filePath("GuideCard")).isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GuideCardWindowTest, BeforeAnyProjectWasOpenedTheOverviewShowsTheCurrentPicture) {
    // The fixture starts without a thumbnail, so the overview must be drawn from the mosaic
    // itself.
    ASSERT_TRUE(session().mainThumbnail.isNull());
    ASSERT_TRUE(window().overview().hasPicture());
    // The mosaic's own colours are on the overview, not the plain background.
    const QImage& overview = window().overview().picture;
    EXPECT_NE(overview.pixel(600, 600), QColor::fromRgba(GuideCardAreaBackground).rgb());
    // Once a thumbnail exists the overview takes it.
    QImage thumbnail(400, 300, QImage::Format_RGB32);
    thumbnail.fill(Qt::blue);
    session().mainThumbnail = thumbnail;
    // Showing the window again is what makes it pick up the new thumbnail.
    windows->showGuideCards();
    EXPECT_EQ(window().overview().picture.pixel(600, 600), QColor(Qt::blue).rgb());
}

TEST_F(GuideCardWindowTest, CancelStopsTheCardsWithoutTheFinalQuestion) {
    session().project.cfg.RootPath.assign(m.dir.path().toStdString());
    QSignalSpy finished(&window(), &TfPosCard::runFinished);
    // Held jobs wait at the gate, so the job counts as running and Cancel can be clicked before
    // any card is written.
    holdJobs();
    click(window(), "Button_start");
    ASSERT_TRUE(workRunning);
    EXPECT_FALSE(control<QPushButton>(window(), "Button_start")->isEnabled());
    click(window(), "Button_cancel");
    // Releasing lets the job go on, and it stops early because Cancel was already clicked.
    release();
    waitIdle();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_FALSE(finished.front().front().toBool());
    // Cancelling stops the run before every expected card is written.
    EXPECT_LT(finished.front().at(1).toInt(), expectedCards().size());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr); // no question asked
    EXPECT_TRUE(opened.isEmpty());
}
