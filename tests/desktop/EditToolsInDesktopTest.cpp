// The editing tools as the main window hosts them: its buttons open them, clicks and pen strokes
// on its view reach them, its "Edit" menu undoes, and unsaved edits are asked about.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "tools/ui/CandidatePicture.h"
#include "tools/ui/EditTools.h"
#include "tools/ui/TfTilePicker.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Each test starts with the main window shown and a copy of the made project open and drawn.
class EditToolsInDesktop : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        showMainWithProject();
    }

    // Where cell (x, y) shows on the view at its zoom.
    QPoint onView(int x, int y) {
        // A cell's centre in the project's real coordinates, times the preview scale and the
        // view's zoom, rounded: a centre at x 90 with scale 0.5 and zoom 2 lands at pixel 90.
        const TCell& cell = session().project.Cells[y][x];
        const double s = session().project.cfg.PreviewScale * main().view()->zoom();
        return {qRound(cell.CellCenterReal.X * s), qRound(cell.CellCenterReal.Y * s)};
    }

    // Menu titles are compared without their & mnemonics and entries by prefix; with no match the
    // test is failed and nullptr returned.
    QAction* editEntry(const QString& text) {
        for (QAction* menu : main().menuBar()->actions())
            if (QString(menu->text()).remove(u'&') == "Edit")
                for (QAction* entry : menu->menu()->actions())
                    if (entry->text().startsWith(text)) return entry;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    // The window's EditTools object, found among its children.
    EditTools& tools() { return *main().findChild<EditTools*>(); }
    int tileAt(int x, int y) { return session().project.Cells[y][x].TileID; }

    // How many pixels of two pictures of one size differ by more than the smoothing of an edge.
    static int differingPixels(const QImage& first, const QImage& second) {
        // Both pictures go to one format so pixel() reads comparable values; alpha is not
        // compared.
        const QImage a = first.convertToFormat(QImage::Format_ARGB32);
        const QImage b = second.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(a.size(), b.size());
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                // A pixel counts when its largest colour channel difference is above 8, so edge
                // smoothing of a few levels is not counted.
                count += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                   std::abs(qBlue(p) - qBlue(q))}) > 8;
            }
        return count;
    }
};

} // namespace

TEST_F(EditToolsInDesktop, SelectPicksTheClickedCellAndACardChangesItUntilUndo) {
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tileedit"), Qt::LeftButton);
    TfTilePicker& picker = tools().pickerWindow();
    ASSERT_TRUE(picker.isVisible());
    QTest::mouseClick(main().view(), Qt::LeftButton, {}, onView(3, 2));
    EXPECT_EQ(child<QLabel>(&picker, "Label_tileid")->text(),
              QStringLiteral("Tile ID: %1").arg(tileAt(3, 2)));

    const int before = tileAt(3, 2);
    // The third candidate shown in the picker, which the click below selects in the middle of the
    // third 128-pixel slot.
    const TGoodTile third = session().pickerCandidates.Tiles[2];
    ASSERT_NE(third.tileid, before);
    const QImage shown = main().view()->picture();
    QTest::mouseClick(child<CandidatePicture>(&picker, "Image_candidates"), Qt::LeftButton, {},
                      QPoint(2 * 128 + 64, 96));
    EXPECT_EQ(tileAt(3, 2), third.tileid);
    const int changed = differingPixels(main().view()->picture(), shown);
    EXPECT_GT(changed, 100) << "the view shows the new cap";
    // After the change the view shows the session's mosaic picture itself.
    EXPECT_EQ(main().view()->picture(), session().mosaicPicture);

    editEntry("Undo")->trigger();
    EXPECT_EQ(tileAt(3, 2), before);
    // The undone cell is drawn over its neighbours' edges: only their smoothing may differ.
    EXPECT_LT(differingPixels(main().view()->picture(), shown), changed / 10);
}

TEST_F(EditToolsInDesktop, ThePenPaintsEveryCellADragCrossesAsOneUndoStep) {
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    ASSERT_TRUE(tools().penMode());
    const int pen = tools().penTile();
    const std::vector<int> before{tileAt(1, 1), tileAt(2, 1), tileAt(3, 1)};
    ASSERT_NE(before, std::vector<int>(3, pen));

    // Press, two moves and a release cross three cells of one row; all three take the pen's tile.
    QTest::mousePress(main().view(), Qt::LeftButton, {}, onView(1, 1));
    QTest::mouseMove(main().view(), onView(2, 1));
    QTest::mouseMove(main().view(), onView(3, 1));
    QTest::mouseRelease(main().view(), Qt::LeftButton, {}, onView(3, 1));
    EXPECT_EQ((std::vector<int>{tileAt(1, 1), tileAt(2, 1), tileAt(3, 1)}),
              std::vector<int>(3, pen));

    // One undo restores all three, so the stroke was recorded as a single step.
    editEntry("Undo")->trigger();
    EXPECT_EQ((std::vector<int>{tileAt(1, 1), tileAt(2, 1), tileAt(3, 1)}), before);
}

TEST_F(EditToolsInDesktop, UnsavedEditsAreAskedAboutBeforeTheWindowCloses) {
    QTest::mouseClick(child<QToolButton>(&main(), "Button_tilepen"), Qt::LeftButton);
    QTest::mouseClick(main().view(), Qt::LeftButton, {}, onView(0, 0));
    ASSERT_TRUE(tools().hasUnsavedEdits());

    QString question;
    // Cancel on the question keeps the window open; Discard lets it close.
    answerBox(QMessageBox::Cancel, &question);
    main().close();
    EXPECT_EQ(question, UnsavedEditsQuestion);
    EXPECT_TRUE(main().isVisible());

    answerBox(QMessageBox::Discard);
    main().close();
    EXPECT_FALSE(main().isVisible());
}
