// Opening a project in the main window and looking at it: the open dialog, the monitor window,
// the view modes, the zoom, clicks on the view, and a failed open.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "app/desktop/MonitorWindow.h"
#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/shell/DesktopSettings.h"
#include "app/shell/MainThumbnail.h"
#include "output/DrawModes.h"
#include "output/HeatMap.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QWindow>

namespace {

// reference opens the same file into a fresh Session and draws the mode there. It copies
// idTextSize from the desktop session and the main window's screen scale, so both drawings use the
// same ID text and pixel size. It uses EXPECT, so a failed open or draw still returns a picture
// and the comparison that follows then fails.
class OpenProjectTest : public DesktopFixture {
protected:
    // The view mode drawn by the one-thread headless road from the same project.
    QImage reference(const QString& projectFile, int mode) {
        auto headless = std::make_unique<Session>();
        EXPECT_TRUE(OpenProject(*headless, projectFile));
        headless->idTextSize = session().idTextSize;
        QImage picture;
        EXPECT_TRUE(DrawProjectView(*headless, mode, picture, {}, main().mainformScreenScale()));
        return picture;
    }
};

} // namespace

TEST_F(OpenProjectTest, TheOpenDialogOpensAProjectMadeByCreate) {
    showMain();
    const QString file = copyOfProject();
    // The file dialog is modal, so it is answered before the open button is clicked.
    answerFileDialog(file);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_openprj"), Qt::LeftButton);
    waitIdle();

    EXPECT_TRUE(session().project.Rendered);
    const QImage shown = main().view()->picture();
    // The picture the view shows must match, pixel for pixel, the one reference draws; the
    // session's mosaic picture and thumbnail must be derived from that same image.
    EXPECT_EQ(shown, reference(file, dmFinal)) << "the worker's drawing is the one-thread drawing";
    EXPECT_EQ(session().mosaicPicture, shown);
    Tfoverview* monitor = main().parts().monitor;
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_EQ(child<QLabel>(monitor, "LB_Progress")->text(), "Draw Done");
    EXPECT_EQ(session().mainThumbnail, MakeMainThumbnail(shown));
    EXPECT_EQ(main().windowHandle()->title(), "copy - Verlanto Standard V20.2");
    // After one open, the recent list holds this file alone, and the open dialog's remembered
    // folder is the project's own folder.
    EXPECT_EQ(DesktopSettings::recentProjects(), QStringList{file});
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::OpenProject, {}), work.filePath("copy"));
}

TEST_F(OpenProjectTest, EveryViewModeDrawsWhileTheProjectCommandsWait) {
    const QString file = copyOfProject();
    open(file);
    struct Case {
        const char* button;
        int mode;
    };
    const Case cases[] = {
        {"Button2_tilecolor", dmTileColor}, {"Button2_srccolor", dmSourceColor},
        {"Button2_tileid", dmTileIdColor},  {"Button_tileidnocl", dmTileIdOutline},
        {"Button2_tilepic", dmFinal},       {"Button2_asbuilt", dmAsBuilt},
        {"Button2_heatmap", dmHeatMap},
    };
    // Set before the loop, so every ID mode draws with text size 11, and reference copies that
    // size from the session.
    child<QLineEdit>(&main(), "Edit_IDheight")->setText("11");
    for (const Case& c : cases) {
        QTest::mouseClick(child<QToolButton>(&main(), c.button), Qt::LeftButton);
        // Drawing starts at the click and runs in the background: while busy, the commands that
        // open, save or replace the project are disabled, and help, the overview, MenuItem23 and
        // the zoom track bar stay usable.
        ASSERT_TRUE(main().busy()) << c.button;
        for (const char* waiting : {"Button_openprj", "Button_saveprj", "Button_savepic",
                                    "Button2_tilepic", "Button_showPrjFolder"})
            EXPECT_FALSE(child<QToolButton>(&main(), waiting)->isEnabled()) << waiting;
        EXPECT_FALSE(child<QAction>(&main(), "mi_openproject")->isEnabled());
        EXPECT_FALSE(child<QAction>(&main(), "MI_recent")->isEnabled());
        for (const char* free : {"Button_help", "Button_overview"})
            EXPECT_TRUE(child<QToolButton>(&main(), free)->isEnabled()) << free;
        EXPECT_TRUE(child<QAction>(&main(), "MenuItem23")->isEnabled());
        EXPECT_TRUE(child<QSlider>(&main(), "TrackBar1")->isEnabled());
        waitIdle();
        // The open button comes back only once the drawing is done.
        EXPECT_TRUE(child<QToolButton>(&main(), "Button_openprj")->isEnabled());
        EXPECT_EQ(main().view()->picture(), reference(file, c.mode)) << c.button;
    }
    EXPECT_EQ(session().idTextSize, 11);

    QString error;
    child<QLineEdit>(&main(), "Edit_IDheight")->setText("tall");
    answerBox(QMessageBox::Ok, &error);
    // The bad height is rejected before drawing starts: the box names the text, and the window
    // never becomes busy.
    QTest::mouseClick(child<QToolButton>(&main(), "Button2_tileid"), Qt::LeftButton);
    EXPECT_EQ(error, "'tall' is not a valid integer value");
    EXPECT_FALSE(main().busy()) << "nothing is drawn";
}

TEST_F(OpenProjectTest, TheViewPageHasAButtonForEveryViewModeThatNamesOne) {
    auto* page = child<QTabWidget>(&main(), "TabControl1")->widget(1);
    QStringList buttons;
    for (const QToolButton* button : page->findChildren<QToolButton*>()) buttons << button->text();
    // Modes whose button text is empty have no button and are skipped.
    for (const ViewMode& mode : ViewModes)
        if (*mode.button) {
            EXPECT_TRUE(buttons.contains(mode.button)) << mode.button;
        }
}

TEST_F(OpenProjectTest, TheHeatMapShowsItsLegendUntilTheViewShowsAnotherMode) {
    showMain();
    const QString file = copyOfProject();
    open(file);
    auto* legend = child<QLabel>(&main(), "Image_heatLegend");
    EXPECT_FALSE(legend->isVisible());
    QTest::mouseClick(child<QToolButton>(&main(), "Button2_heatmap"), Qt::LeftButton);
    waitIdle();
    EXPECT_TRUE(legend->isVisible());
    // Both sides are converted to ARGB32, so a difference only in pixel format does not fail the
    // comparison.
    EXPECT_EQ(legend->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              HeatLegend(legend->pixmap().width()).convertToFormat(QImage::Format_ARGB32));
    QTest::mouseClick(child<QToolButton>(&main(), "Button2_asbuilt"), Qt::LeftButton);
    waitIdle();
    EXPECT_FALSE(legend->isVisible());

    QTest::mouseClick(child<QToolButton>(&main(), "Button2_heatmap"), Qt::LeftButton);
    waitIdle();
    ASSERT_TRUE(legend->isVisible());
    // Opening again resets the view to the final mode, which hides the legend even though heat map
    // was the last mode shown.
    open(file);
    EXPECT_FALSE(legend->isVisible()) << "an opened project shows in the final mode";
}

TEST_F(OpenProjectTest, TheTrackBarZoomsTheDisplayButNotTheCellsHit) {
    // Fixes the decimal point, so the label reads "0.10" and not "0,10" under other locales.
    QLocale::setDefault(QLocale::c());
    showMain();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    open(copyOfProject());
    auto* trackBar = child<QSlider>(&main(), "TrackBar1");
    auto* label = child<QLabel>(&main(), "Label_mainscale");
    const QSizeF logical = main().view()->picture().deviceIndependentSize();

    trackBar->setValue(trackBar->minimum());
    EXPECT_EQ(label->text(), "Scale: 0.10");
    // The view's size follows the zoom: at 0.1 it is a tenth of the picture's device-independent
    // size.
    EXPECT_EQ(main().view()->size(), (logical * 0.1).toSize());
    QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(label->text(), "Scale: 1.00");
    QTest::keyClick(&main(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(label->text(), "Scale: 0.80");
    QTest::keyClick(&main(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(label->text(), "Scale: 1.00");

    // A click at a cell's centre reaches the picker with that cell, at any zoom.
    trackBar->setValue(trackBar->minimum() * 5);
    // Cells is indexed row first, so Cells[2][3] is column 3, row 2, and the picker must report
    // (3, 2).
    const TCell& cell = session().project.Cells[2][3];
    const double zoom = main().view()->zoom();
    std::vector<std::pair<int, int>> picked;
    main().setCellClickHandlers([&](int x, int y) { picked.emplace_back(x, y); }, {});
    const QPoint centre(qRound(cell.CellCenterReal.X * zoom), qRound(cell.CellCenterReal.Y * zoom));
    QTest::mouseClick(main().view(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(picked.empty()) << "select mode is off";
    main().editModes.select = true;
    QTest::mouseClick(main().view(), Qt::LeftButton, {}, centre);
    // A click beyond the view's right and bottom edges hits no cell and must add nothing, so only
    // the centre click is recorded.
    QTest::mouseClick(main().view(), Qt::LeftButton, {},
                      QPoint(main().view()->width() + 5, main().view()->height() + 5));
    EXPECT_EQ(picked, (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST_F(OpenProjectTest, AFailedOpenLeavesRenderedAndTheViewAsTheyWere) {
    const QString broken = copyOfProject("broken");
    // Removing the project's main image makes the open fail while it is being loaded, not at the
    // call: OpenProject returns true, and the error box comes during waitIdle.
    ASSERT_TRUE(QFile::remove(QDir(work.filePath("broken")).filePath("mainimage.jpg")));

    QString error;
    answerBox(QMessageBox::Ok, &error);
    ASSERT_TRUE(main().OpenProject(broken));
    waitIdle();
    EXPECT_TRUE(error.contains("mainimage.jpg")) << error.toStdString();
    EXPECT_FALSE(session().project.Rendered);
    // With no project before, nothing is drawn and the monitor window stays hidden.
    EXPECT_TRUE(main().view()->picture().isNull()) << "the view is not drawn";
    EXPECT_FALSE(main().parts().monitor->isVisible());

    open(copyOfProject());
    const QImage before = main().view()->picture();
    answerBox(QMessageBox::Ok, &error);
    ASSERT_TRUE(main().OpenProject(broken));
    waitIdle();
    // With a drawn project already open, the failed open leaves Rendered set and the shown picture
    // unchanged.
    EXPECT_TRUE(session().project.Rendered) << "a failed open does not take it back";
    EXPECT_EQ(main().view()->picture(), before);
}

TEST_F(OpenProjectTest, ADroppedProjectFileOpens) {
    const QString file = copyOfProject();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    main().show();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main(), &enter);
    // The drop must accept the enter event before it is sent the drop; both events carry the
    // project file's local URL.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    waitIdle();
    EXPECT_TRUE(session().project.Rendered);
    EXPECT_FALSE(main().view()->picture().isNull());
}
