// Looking at the mosaic in the main window: the tile picker's cell outlined and scrolled into
// sight, the fitted view and the zoom past 100 %, and the mosaic's real size in the project
// information.

#include "DesktopFixture.h"

#include "app/desktop/MainView.h"
#include "tools/CandidateStrip.h"
#include "tools/ProjectInfo.h"
#include "tools/ui/EditTools.h"
#include "tools/ui/TfProjectInfo.h"
#include "tools/ui/TfTilePicker.h"

#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

namespace {

// Each test opens a copy of the made project in the shown main window under the C locale, so
// numbers read with a dot, as in "Scale: 1.00"; TearDown restores the system locale.
class MainViewLook : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        QLocale::setDefault(QLocale::c());
        showMain();
        open(copyOfProject());
        ASSERT_TRUE(session().project.Rendered);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        DesktopFixture::TearDown();
    }

    EditTools& tools() { return *main().findChild<EditTools*>(); }
    QScrollArea* scrollBox() { return child<QScrollArea>(&main(), "ScrollBox1"); }

    // The outlined cell on the scroll box's viewport.
    QRect outlineOnScreen() {
        // The outline in view coordinates is moved into the viewport's, keeping its size, so it
        // can be tested against the visible area.
        const QRectF shown = main().view()->shownOutline();
        return QRect(main().view()->mapTo(scrollBox()->viewport(), shown.topLeft().toPoint()),
                     shown.size().toSize());
    }

    // The menu entry of the main window whose text starts with text.
    QAction* menuEntry(const QString& menuText, const QString& text) {
        // Both the menu title and the entry text are compared without & mnemonics; the entry
        // matches by prefix.
        for (QAction* menu : main().menuBar()->actions())
            if (menu->text().remove(u'&') == menuText)
                for (QAction* entry : menu->menu()->actions())
                    if (entry->text().remove(u'&').startsWith(text)) return entry;
        ADD_FAILURE() << menuText.toStdString() << " " << text.toStdString();
        return nullptr;
    }

    QString zoomText() { return child<QLabel>(&main(), "Label_mainscale")->text(); }
};

} // namespace

TEST_F(MainViewLook, ThePickersCellIsOutlinedAndScrolledIntoSightAndNextWorstMovesIt) {
    // Zoomed in far enough that the mosaic is larger than the window.
    for (int i = 0; i < 20; ++i) QTest::keyClick(&main(), Qt::Key_Plus, Qt::ControlModifier);
    // Twenty Ctrl+Plus steps leave the view larger than the viewport both ways, so scrolling is
    // needed to bring a cell into sight.
    ASSERT_GT(main().view()->width(), scrollBox()->viewport()->width());
    ASSERT_GT(main().view()->height(), scrollBox()->viewport()->height());
    // No cell is outlined until the tile picker opens.
    EXPECT_TRUE(main().view()->outline().isEmpty());

    QTest::mouseClick(child<QToolButton>(&main(), "Button_tileedit"), Qt::LeftButton);
    TfTilePicker& picker = tools().pickerWindow();
    ASSERT_TRUE(picker.isVisible());
    const QRect viewport = scrollBox()->viewport()->rect();
    std::vector<const TCell*> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&picker, Qt::Key_F3);
        const TCell* cell = nullptr;
        const TprojectCFG& cfg = session().project.cfg;
        // The outlined cell is found by comparing the view's outline with each cell's outline at
        // the preview scale.
        for (int y = 0; y < cfg.Vcc; ++y)
            for (int x = 0; x < cfg.Hcc; ++x)
                if (CellOutline(session().project, {x, y}, cfg.PreviewScale) ==
                    main().view()->outline())
                    cell = &session().project.Cells[y][x];
        ASSERT_NE(cell, nullptr) << "the outline is a cell's";
        visited.push_back(cell);
        // Each F3 must scroll the viewport so the whole outline is visible.
        EXPECT_TRUE(viewport.contains(outlineOnScreen())) << "the cell is in sight";
        EXPECT_EQ(child<QLabel>(&picker, "Label_tileid")->text(),
                  QStringLiteral("Tile ID: %1").arg(cell->TileID));
    }
    // Each F3 moved to another cell.
    for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]);

    // A click on a cell outlines that cell; closing the picker takes the outline away.
    const TCell& clicked = session().project.Cells[1][2];
    const double s = session().project.cfg.PreviewScale * main().view()->zoom();
    const QPoint centre(qRound(clicked.CellCenterReal.X * s), qRound(clicked.CellCenterReal.Y * s));
    // The click point is scrolled into sight first; the click goes to the view in its own
    // coordinates.
    scrollBox()->ensureVisible(centre.x(), centre.y());
    QTest::mouseClick(main().view(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(main().view()->outline(),
              CellOutline(session().project, {2, 1}, session().project.cfg.PreviewScale));
    EXPECT_TRUE(viewport.contains(outlineOnScreen()));
    picker.close();
    // Closing the picker clears the outline.
    EXPECT_TRUE(main().view()->outline().isEmpty());
}

TEST_F(MainViewLook, AnOpenedMosaicFitsTheWindowAndZoomsPastItsOwnSize) {
    const QSizeF logical = main().view()->picture().deviceIndependentSize();
    const auto fits = [&] {
        // Fitted means no larger than the room in either direction and within 2 pixels of it in at
        // least one, the side the mosaic's shape fills.
        const QSize room = scrollBox()->maximumViewportSize();
        const QSize shown = main().view()->size();
        return shown.width() <= room.width() && shown.height() <= room.height() &&
               (shown.width() >= room.width() - 2 || shown.height() >= room.height() - 2);
    };
    EXPECT_TRUE(fits()) << "fitted after opening";
    // When fitted, neither scroll bar is shown.
    EXPECT_FALSE(scrollBox()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scrollBox()->verticalScrollBar()->isVisible());

    QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(zoomText(), "Scale: 1.00");
    for (int i = 0; i < 4; ++i) QTest::keyClick(&main(), Qt::Key_Plus, Qt::ControlModifier);
    // Four steps of 1.25 from 1.00 give 2.44140625, shown with two decimals as 2.44.
    EXPECT_EQ(zoomText(), "Scale: 2.44");
    EXPECT_NEAR(main().view()->zoom(), 1.25 * 1.25 * 1.25 * 1.25, 0.0001);
    // The view's size is the picture's device-independent size times the zoom.
    EXPECT_EQ(main().view()->size(), (logical * main().view()->zoom()).toSize());

    // Ctrl and the wheel zoom in further.
    QWheelEvent wheel(QPointF(10, 10), main().view()->mapToGlobal(QPointF(10, 10)), {},
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    // One wheel notch of 120 with Ctrl held zooms in rather than scrolling.
    QApplication::sendEvent(main().view(), &wheel);
    EXPECT_EQ(zoomText(), "Scale: 2.73");
    QTest::keyClick(&main(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoomText(), "Scale: 2.18");

    // Fit to Window fits again from any zoom; three Ctrl+Minus steps then make the view smaller
    // than fitted, and Ctrl+Shift+F restores the fit.
    menuEntry("View", "Fit to Window")->trigger();
    EXPECT_TRUE(fits());
    for (int i = 0; i < 3; ++i) QTest::keyClick(&main(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_FALSE(fits());
    QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(fits()) << "the shortcut fits too";
}

TEST_F(MainViewLook, ProjectInformationShowsTheRealSizeAndTheUnitOfAnOpenedProject) {
    // The info button is clicked with the main tab control on its sixth page.
    child<QTabWidget>(&main(), "TabControl1")->setCurrentIndex(5);
    QTest::mouseClick(child<QToolButton>(&main(), "Button_pinfo"), Qt::LeftButton);
    const QStringList lines = tools().infoWindow().text().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    // The first line of the information ends with the unit, pixel.
    EXPECT_TRUE(lines[0].endsWith("pixel")) << lines[0].toStdString();
    // The packaged library's caps are 26 mm: each cap's width of the mosaic is 2.6 cm.
    const QString real = MosaicRealSize(session().project.cfg, session().projectLibrary.cfg);
    EXPECT_TRUE(real.endsWith(" cm")) << real.toStdString();
    EXPECT_TRUE(lines.contains("Real size: " + real)) << lines.join('|').toStdString();
    const TprojectCFG& cfg = session().project.cfg;
    // The real width is the mosaic's width in cells times 2.6 cm with one decimal: a mosaic 40
    // cells wide gives "104.0 cm", which must be the first two space-separated fields of the real
    // size.
    EXPECT_EQ(real.section(' ', 0, 1),
              QString::number(cfg.FullWidthF / cfg.CellWdf * 2.6, 'f', 1) + " cm");
}
