// The wizard's pages one by one: walking them, the sizes, the crop view, the priorities, quick
// save and load, dropping a picture, failures and the pictures for the screenshots.

#include "WizardFixture.h"

#include "app/desktop/CropView.h"
#include "app/desktop/PictureView.h"
#include "app/desktop/Screenshots.h"
#include "app/flow/CropFrame.h"
#include "app/flow/Priority.h"
#include "app/flow/QuickSave.h"
#include "app/shell/DesktopSettings.h"
#include "app/startup/UnpackContent.h"
#include "base/WrittenText.h"
#include "desktop/ModalAnswers.h"
#include "resources/PackagedResources.h"
#include "tilelib/TileLibFolder.h"

#include <QBuffer>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <atomic>

namespace {

// The wizard with a packaged picture and a small grid of caps 30 pixels across.
class SmallMosaicTest : public WizardTest {
protected:
    // Packaged picture 2 is loaded, and Hcc 8, Vcc 6 and a cell width of 30 are typed on the Size
    // and Pattern page. Every test of this fixture therefore starts from the same small grid.
    void SetUp() override {
        WizardTest::SetUp();
        RegisterPackagedResources();
        QFile packaged(PackagedResource::Picture(2));
        ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
        wizard->NPA_LoadMainImage(packaged, packaged.fileName());
        showPage(WizardPage::SizeAndPattern);
        type("sbhcc", "8");
        type("sbvcc", "6");
        type("sbcellwd", "30");
    }

    // messageOf answers the box that Create Mosaic leads to. The assertion fails unless that box
    // shows the success text.
    void createMosaic() {
        showPage(WizardPage::RenderOption);
        ASSERT_EQ(messageOf([this] { click("ButtonStartMosaic"); }),
                  "Project rendered successfully!");
    }

    // Clicks the middle of grid cell (row, column) in the priority view at its zoom, scrolled
    // into sight first.
    void clickCell(int row, int column) {
        // A cell's centre is in project units. Multiplying by CellPlanScale and the view's zoom
        // gives view pixels: a centre at X 45 with CellPlanScale 0.5 and zoom 2 lands at pixel 45.
        // ensureVisible scrolls the area so that point lies in the viewport before the click.
        const TPointF middle = session->project.Cells[row][column].CellRectReal.center();
        auto* view = control<PictureView>("Image_Priority");
        const double scale = session->project.cfg.CellPlanScale * view->zoom();
        const QPoint at(int(middle.X * scale), int(middle.Y * scale));
        control<QScrollArea>("priorityScroll")->ensureVisible(at.x(), at.y());
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
    }
};

// The size label as the size update writes it: the whole pixel sizes and the unit.
QString sizeLabelOf(const TprojectCFG& cfg) {
    // The casts to qint64 drop any fraction, so a width of 240.0 prints as 240 and matches the
    // label.
    return QStringLiteral("Mosaic Size %1 x %2pixel")
        .arg(static_cast<qint64>(cfg.WidthPx))
        .arg(static_cast<qint64>(cfg.HeightPx));
}

// The path is returned so a call can be nested in drop(). Only the open is checked, not the write.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

} // namespace

// Next is pressed once fewer times than there are captions, so the loop stops on the last tab.
// There Next is disabled, and Back goes to index size minus 2, which is 5 for the seven captions.
TEST_F(WizardTest, NextAndBackWalkThePagesInOrder) {
    auto* tabs = control<QTabWidget>("tab1");
    EXPECT_FALSE(control<QAbstractButton>("bt_back")->isEnabled());
    const QStringList captions{"Main Image",   "Cap Lib",  "Size and Pattern", "Mainimage Crop",
                               "Cell Preview", "Priority", "Render Option"};
    for (int page = 0; page < captions.size(); ++page) {
        EXPECT_EQ(tabs->tabText(page), captions[page]);
        EXPECT_TRUE(tabs->isTabEnabled(page)) << page;
        EXPECT_EQ(tabs->currentIndex(), page);
        if (page + 1 < captions.size()) click("bt_next");
    }
    EXPECT_FALSE(control<QAbstractButton>("bt_next")->isEnabled());
    click("bt_back");
    EXPECT_EQ(tabs->currentIndex(), captions.size() - 2);
    EXPECT_EQ(wizard->windowTitle(), "Create Mosaic Project");
}

// The state that NPA_Init in SetUp leaves, before any user step.
TEST_F(WizardTest, InitSelectsTheFirstLibraryTheThirdPatternAndTheDefaults) {
    EXPECT_TRUE(wizard->isReady());
    EXPECT_EQ(control<QListWidget>("lb_imgliblist")->currentRow(), 0);
    EXPECT_EQ(control<QListWidget>("lbPatterns")->currentRow(), 2);
    EXPECT_FALSE(control<PictureView>("Img_patternov")->picture().isNull());
    EXPECT_FALSE(control<PictureView>("Image_ShapeSample")->picture().isNull());
    EXPECT_EQ(control<QSpinBox>("sbhcc")->value(), 60);
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("sbcellwd")->value(), 50);
    EXPECT_EQ(control<QDoubleSpinBox>("sbcellwd")->suffix(), " pixel");
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("sb_SrcColorEnhance")->value(), 1.2);
    EXPECT_FALSE(control<QWidget>("C_MosaicUnit")->isEnabled());
    EXPECT_FALSE(control<QWidget>("E_MosaicPPI")->isEnabled());
    EXPECT_EQ(control<QLabel>("lb_mosaicSize")->text(), sizeLabelOf(session->project.cfg));
    EXPECT_EQ(control<QLabel>("Lb_colorenhance")->text(), "0.17");
    EXPECT_EQ(control<QLabel>("Label_ditherLevel")->text(), "100%");
    const TRenderOptions shown = wizard->settings().options;
    const TRenderOptions defaults = DefaultRenderOptions();
    // memcmp compares the raw bytes of the two structs. Any field that differs, padding included,
    // fails the check.
    EXPECT_EQ(std::memcmp(&shown, &defaults, sizeof shown), 0)
        << "the page shows the default options";
    // No label anywhere in the wizard may carry "Coming Soon".
    for (const QLabel* label : wizard->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains("Coming Soon")) << "the circle layout works";
}

TEST_F(SmallMosaicTest, SizeTextsFollowTheSpinBoxesAndRefuseMoreThan8000Pixels) {
    auto* size = control<QLabel>("lb_mosaicSize");
    // A label's window-text colour as ARGB: 0xFF000000 is opaque black and 0xFFFF0000 is opaque
    // red.
    const auto red = [](QLabel* l) { return l->palette().color(QPalette::WindowText).rgba(); };
    EXPECT_EQ(session->project.cfg.Hcc, 8);
    EXPECT_DOUBLE_EQ(session->project.cfg.CellWdf, 30);
    EXPECT_EQ(size->text(), sizeLabelOf(session->project.cfg));
    EXPECT_EQ(red(size), 0xFF000000u);

    // These three values are chosen so that the larger side passes 8000 pixels, as the next check
    // confirms.
    type("sbhcc", "100");
    type("sbvcc", "100");
    type("sbcellwd", "81");
    EXPECT_GT(std::max(session->project.cfg.WidthPx, session->project.cfg.HeightPx), 8000);
    // Over the limit, the label keeps the size text and adds " Too Big!". The second size label
    // shows the same text in red.
    EXPECT_EQ(size->text(), sizeLabelOf(session->project.cfg) + " Too Big!");
    EXPECT_EQ(control<QLabel>("lb_mosaicSize1")->text(), size->text());
    EXPECT_EQ(red(size), 0xFFFF0000u);
    EXPECT_EQ(red(control<QLabel>("lb_mosaicSize1")), 0xFFFF0000u);
    EXPECT_TRUE(control<QPlainTextEdit>("Memo_sizeinfo")
                    ->toPlainText()
                    .startsWith("ERROR! Mosaic Size is limited to 8000x8000 pixels\nTile Size "));

    // Create Mosaic refuses with a message. The project stays unrendered and the button is enabled
    // again.
    showPage(WizardPage::RenderOption);
    EXPECT_EQ(messageOf([this] { click("ButtonStartMosaic"); }),
              "Mosaic size too big. render will not create the mosaic");
    EXPECT_FALSE(session->project.Rendered);
    EXPECT_TRUE(control<QAbstractButton>("ButtonStartMosaic")->isEnabled());
}

TEST_F(SmallMosaicTest, CornerDragsMoveDragsAndArrowKeysEditTheFrame) {
    showPage(WizardPage::MainimageCrop);
    auto* view = control<CropView>("Img_maincrop");
    const TRectF start = session->source.cropRect();

    // Corner 0 dragged 30 units right: the frame keeps the mosaic's aspect and its corner 2.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(int(start.Left), int(start.Top)));
    // The button is held from the press on corner 0, the top-left one, so this move drags that
    // corner 30 units to the right.
    QTest::mouseMove(view, QPoint(int(start.Left) + 30, int(start.Top)));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(int(start.Left) + 30, int(start.Top)));
    const TRectF dragged = session->source.cropRect();
    // The expected frame is worked out with FitCropCorner from the moved rectangle, anchored at
    // corner 2 and using the mosaic's pixel sizes. Right and Bottom stay those of the start.
    const TRectF expected = FitCropCorner(
        {float(int(start.Left) + 30), float(int(start.Top)), start.Right, start.Bottom}, 2,
        session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    EXPECT_FLOAT_EQ(dragged.Left, expected.Left);
    EXPECT_FLOAT_EQ(dragged.Top, expected.Top);
    EXPECT_FLOAT_EQ(dragged.Right, start.Right);
    EXPECT_FLOAT_EQ(dragged.Bottom, start.Bottom);
    // Each release cuts the working picture to half the mosaic's pixel size in each direction.
    EXPECT_EQ(session->mainImage.size(),
              QSize(int(session->project.cfg.WidthPx / 2), int(session->project.cfg.HeightPx / 2)))
        << "the release cuts the working picture";
    EXPECT_FALSE(view->findChild<QLabel*>("Image_maincropPV")->pixmap().isNull());

    // A move drag from the middle of the frame.
    const TPointF middle = dragged.center();
    // A press inside the frame, away from its corners, moves the whole frame by the drag: 10 to
    // the left and 5 down.
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(int(middle.X), int(middle.Y)));
    QTest::mouseMove(view, QPoint(int(middle.X) - 10, int(middle.Y) + 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(int(middle.X) - 10, int(middle.Y) + 5));
    EXPECT_FLOAT_EQ(session->source.cropRect().Left, dragged.Left - 10);
    EXPECT_FLOAT_EQ(session->source.cropRect().Top, dragged.Top + 5);

    // Arrow keys move it a unit at a time.
    const TRectF before = session->source.cropRect();
    // Without focus, the key clicks would not reach the view.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    // Right adds 1 to Left, and Up takes 1 from Top, since y grows downward.
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_FLOAT_EQ(session->source.cropRect().Left, before.Left + 1);
    EXPECT_FLOAT_EQ(session->source.cropRect().Top, before.Top - 1);

    // A size change puts the frame back to the automatic crop.
    showPage(WizardPage::SizeAndPattern);
    // Changing Hcc to 9 resets the frame. The test then runs autoCrop itself with the new sizes;
    // its result must equal the frame the wizard set.
    type("sbhcc", "9");
    const TRectF automatic = session->source.cropRect();
    session->source.autoCrop(session->project.cfg.WidthPx, session->project.cfg.HeightPx);
    EXPECT_FLOAT_EQ(automatic.Left, session->source.cropRect().Left);
    EXPECT_FLOAT_EQ(automatic.Right, session->source.cropRect().Right);
}

TEST_F(SmallMosaicTest, PaintedPrioritiesSurviveCreateMosaicAndNoFillStaysEmpty) {
    showPage(WizardPage::CellPreview);
    // The cell preview runs first. The priority picture is read only after it ends.
    click("Button4");
    ASSERT_TRUE(waitForRun());
    showPage(WizardPage::Priority);
    const QImage unpainted = control<PictureView>("Image_Priority")->picture();
    ASSERT_FALSE(unpainted.isNull());

    const char* levels[] = {"sb_pri0", "sb_pri1", "sb_pri2", "sb_pri3"};
    // Level n is chosen and then painted on column n of rows 2 and 3, so column 0 holds level 0
    // and column 3 holds level 3.
    for (int level = 0; level < 4; ++level) {
        click(levels[level]);
        clickCell(2, level);
        clickCell(3, level);
        EXPECT_EQ(session->project.Cells[2][level].PriLevel, level);
    }
    EXPECT_NE(control<PictureView>("Image_Priority")->picture(), unpainted);
    click("sb_pri3");
    // Level 3 is also painted on row 4, columns 4 to 7.
    for (int column = 4; column < 8; ++column) clickCell(4, column);

    // The colour view shows the same levels another way.
    const QImage numbers = control<PictureView>("Image_Priority")->picture();
    // The colour display must draw a different picture for the same levels.
    click("RB_PrishowColor");
    EXPECT_NE(control<PictureView>("Image_Priority")->picture(), numbers);

    // Two renders in a row show that the painted levels outlive a render. Cells at level 3 get no
    // tile (TileID -1), while a level 0 cell gets one.
    for (int run = 0; run < 2; ++run) {
        createMosaic();
        for (int level = 0; level < 4; ++level) {
            EXPECT_EQ(session->project.Cells[2][level].PriLevel, level) << "run " << run;
            EXPECT_EQ(session->project.Cells[3][level].PriLevel, level) << "run " << run;
        }
        for (int column = 4; column < 8; ++column)
            EXPECT_EQ(session->project.Cells[4][column].TileID, -1) << "No Fill, run " << run;
        EXPECT_EQ(session->project.Cells[2][3].TileID, -1);
        EXPECT_GE(session->project.Cells[2][0].TileID, 0);
    }

    // Another layout starts from level 1 everywhere.
    showPage(WizardPage::SizeAndPattern);
    // A new Vcc gives a new cell layout, so cells that were painted 0 or 3 read level 1 after the
    // render.
    type("sbvcc", "7");
    createMosaic();
    EXPECT_EQ(session->project.Cells[2][0].PriLevel, 1);
    EXPECT_EQ(session->project.Cells[4][5].PriLevel, 1);
}

TEST_F(SmallMosaicTest, QuickLoadBringsBackTheQuickSavedCellsAndSettings) {
    createMosaic();
    showPage(WizardPage::CellPreview);
    QString written;
    // answerBox queues an OK for the box the quick save shows and copies its text into written.
    modal::answerBox(QMessageBox::Ok, &written);
    click("bt_cellpreview_QS");
    // The message must be WrittenText for the quick save path in the test's own user folder.
    EXPECT_EQ(written, WrittenText("The quick save", QuickSavePath(folders.user)));
    std::vector<std::int32_t> tiles;
    // The tile id of every cell, in forEachCell order, recorded before anything changes.
    session->project.forEachCell([&tiles](TCell& c) { tiles.push_back(c.TileID); });

    showPage(WizardPage::SizeAndPattern);
    // A Hcc of 12 and a new render replace the session's cells and settings.
    type("sbhcc", "12");
    createMosaic();
    ASSERT_EQ(session->project.cfg.Hcc, 12);

    showPage(WizardPage::CellPreview);
    // Quick load must bring back Hcc 8 in both the spin box and the cfg, and the same tile ids in
    // the same order, without showing any box.
    click("bt_cellpreview_QL");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no message";
    EXPECT_EQ(control<QSpinBox>("sbhcc")->value(), 8);
    EXPECT_EQ(session->project.cfg.Hcc, 8);
    std::vector<std::int32_t> loaded;
    session->project.forEachCell([&loaded](TCell& c) { loaded.push_back(c.TileID); });
    EXPECT_EQ(loaded, tiles);
    EXPECT_FALSE(control<PictureView>("Image_CellPreview")->picture().isNull());
}

TEST_F(WizardTest, ADroppedPictureBecomesTheSourcePictureAndABadOneChangesNothing) {
    QTemporaryDir dir;
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString good = dir.filePath("dropped.png");
    ASSERT_TRUE(picture.save(good));

    // A drag-enter is sent first. If the wizard refuses it, no drop is sent and false is returned;
    // true only means the drop was delivered, not that it loaded.
    const auto drop = [this](const QString& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(wizard.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(wizard.get(), &dropped);
        return true;
    };
    // A .txt file is refused already at drag-enter.
    EXPECT_FALSE(drop(writeFile(dir.filePath("notes.txt"), "text"))) << "not a picture";
    ASSERT_TRUE(drop(good));
    EXPECT_EQ(session->source.original().size(), QSize(300, 200));
    EXPECT_EQ(control<QLabel>("lb_miSize")->text(), "File Size 300x200 pixels");
    // After a good drop, the remembered folder for the picture dialog is the folder of the dropped
    // file. "/fallback" would come back only if no folder had been stored.
    EXPECT_EQ(DesktopSettings::lastFolder(DialogFolder::OpenPicture, "/fallback"),
              QFileInfo(good).absolutePath())
        << "the picture folder is remembered for the next file dialog";

    // A .png name holding other bytes passes drag-enter but fails to load. The box names the file,
    // and the 300x200 picture stays.
    const QString bad = writeFile(dir.filePath("broken.png"), "not a picture at all");
    EXPECT_TRUE(messageOf([&] { drop(bad); }).contains("broken.png"));
    EXPECT_EQ(session->source.original().size(), QSize(300, 200));
    EXPECT_EQ(control<QLabel>("lb_miSize")->text(), "File Size 300x200 pixels");

    // A JPEG cut short is taken as far as it goes, with a warning that names it.
    QByteArray jpeg;
    // The JPEG is written into memory and only its first half is stored, so the file ends partway
    // through its data.
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.scaled(320, 240).save(&buffer, "JPG"));
    const QString cut = writeFile(dir.filePath("cut.jpg"), jpeg.left(jpeg.size() / 2));
    const QString warning = messageOf([&] { drop(cut); });
    EXPECT_TRUE(warning.contains("cut.jpg") && warning.contains("incomplete"))
        << warning.toStdString();
    // The cut picture still replaces the source, at its full 320x240 size.
    EXPECT_EQ(session->source.original().size(), QSize(320, 240));
}

TEST_F(WizardTest, ALibraryWithoutAPreviewIsReportedAndTheLibraryStays) {
    const int count = session->projectLibrary.Count;
    ASSERT_GT(count, 0);
    // The packaged library among the built-in ones, and a user library whose preview is missing.
    AppFolders withBroken = folders;
    // The folder holding the packaged library becomes the built-in one. A new "libraries" folder
    // becomes the user one, holding only "broken": its data file is copied but it has no preview.
    withBroken.builtinTilelibs = folders.userTilelibs;
    withBroken.userTilelibs = work.filePath("libraries");
    const QString broken = QDir(withBroken.userTilelibs).filePath("broken");
    ASSERT_TRUE(QDir().mkpath(broken));
    ASSERT_TRUE(
        QFile::copy(LibDataFile(QDir(folders.userTilelibs).filePath(PackagedContent::Library)),
                    LibDataFile(broken)));
    // A second wizard on the same session is built here, so its NPA_Init lists these folders
    // rather than the fixture's.
    auto fresh = std::make_unique<TfnewprojectADV>(*session, withBroken, background);
    fresh->NPA_Init();
    auto* list = fresh->findChild<QListWidget*>("lb_imgliblist");
    // Two rows: the packaged library first, then "broken".
    ASSERT_EQ(list->count(), 2);
    session->projectLibrary.Count = 0; // shows whether the broken library was loaded
    // Selecting row 1 must name preview.jpg. Count must stay at the 0 just set, the first row must
    // stay current and the label must still show the count read at the start.
    EXPECT_TRUE(messageOf([&] { fresh->NPA_SelectTileLib(1); }).contains("preview.jpg"));
    EXPECT_EQ(session->projectLibrary.Count, 0) << "the library was not loaded";
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(fresh->findChild<QLabel*>("Lb_tileLibCount")->text(),
              QStringLiteral("Tile Count: %1").arg(count));
}

TEST_F(WizardTest, WorkOnTheProjectDisablesTheProjectControlsUntilItEnds) {
    RegisterPackagedResources();
    QFile packaged(PackagedResource::Picture(3));
    ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
    wizard->NPA_LoadMainImage(packaged, packaged.fileName());
    QSignalSpy busy(&background, &BackgroundWork::busyChanged);
    showPage(WizardPage::CellPreview);
    click("Button4");
    // Checked right after the click, while the run is going.
    ASSERT_TRUE(background.busy());
    const char* controls[] = {"Button4",           "ButtonStartMosaic", "sbhcc",
                              "bt_cellpreview_QL", "Img_maincrop",      "Image_Priority",
                              "lb_imgliblist"};
    for (const char* name : controls) EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(control<QWidget>("bt_back")->isEnabled()) << "the pages can still be looked at";
    ASSERT_TRUE(waitForRun());
    // One change to true and one to false.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_TRUE(control<QWidget>("Button4")->isEnabled());

    // Work the main window runs on the same worker holds the wizard too.
    std::atomic_bool release = false;
    // A job started directly on the shared BackgroundWork spins until release is set. While it
    // runs, the wizard's controls must be disabled as well.
    ASSERT_TRUE(background.start(
        [&release](const Progress&) {
            while (!release) QThread::msleep(1);
            return IoResult{};
        },
        {}, {}));
    for (const char* name : controls) EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    // Pressing Button4 now starts nothing. The busy count reaches 4 from the two jobs rather than
    // 6.
    click("Button4");
    release = true;
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(busy.count(), 4) << "the press started nothing";
    EXPECT_TRUE(control<QWidget>("ButtonStartMosaic")->isEnabled());
    // C_MosaicUnit was disabled at init and stays disabled after the run ends.
    EXPECT_FALSE(control<QWidget>("C_MosaicUnit")->isEnabled()) << "stays disabled";
}

TEST_F(WizardTest, EveryPageIsPicturedForTheScreenshots) {
    wizard->loadFirstPicture(PackagedResource::Picture(1));
    ScreenshotTour tour(work.filePath("shots"));
    ASSERT_TRUE(QDir().mkpath(work.filePath("shots")));
    wizard->addScreenshots(tour);
    ASSERT_TRUE(tour.captureAll(nullptr));
    QStringList names;
    for (const QString& file : tour.written()) {
        names << QFileInfo(file).completeBaseName();
        // Each file must be the wizard's size times its device pixel ratio, except the colour
        // range viewer's, which is 984 x 536.
        const QSize window =
            names.back() == "TfColorRangeViewer" ? QSize(984, 536) : wizard->size();
        EXPECT_EQ(QImage(file).size(), window * wizard->devicePixelRatioF()) << file.toStdString();
    }
    // The seven pages in tab order come first, then the viewer.
    EXPECT_EQ(names,
              (QStringList{"TfnewprojectADV-1-main-image", "TfnewprojectADV-2-cap-lib",
                           "TfnewprojectADV-3-size-and-pattern", "TfnewprojectADV-4-mainimage-crop",
                           "TfnewprojectADV-5-cell-preview", "TfnewprojectADV-6-priority",
                           "TfnewprojectADV-7-render-option", "TfColorRangeViewer"}));
    // The first two shots must differ, so the tour really switched pages between them.
    EXPECT_NE(QImage(tour.written()[0]), QImage(tour.written()[1]));
}

TEST_F(SmallMosaicTest, PreviewsReportTheirStepsAndDrawForTheMainViewToo) {
    // Both spies start before Full Size is pressed, so every line and picture of the run is
    // caught.
    QSignalSpy lines(wizard.get(), &TfnewprojectADV::debugLine);
    QSignalSpy mainView(wizard.get(), &TfnewprojectADV::mainViewPicture);
    showPage(WizardPage::CellPreview);
    click("Button5"); // "Full Size"
    ASSERT_TRUE(waitForRun());
    // Full Size sends one picture to the main view. Its width is within 1 pixel of FullWidthF
    // times PreviewScale, and the cell preview stays empty.
    ASSERT_EQ(mainView.count(), 1);
    const QImage picture = mainView[0][0].value<QImage>();
    EXPECT_NEAR(picture.width(),
                session->project.cfg.FullWidthF * session->project.cfg.PreviewScale, 1);
    EXPECT_TRUE(control<PictureView>("Image_CellPreview")->picture().isNull())
        << "the cell preview is not drawn";

    QStringList steps;
    // The first argument of each debugLine emission, in order.
    for (const auto& line : lines) steps << line[0].toString();
    // The time of each stage ("Cell", "ReadC2-", "Draw") among the steps.
    const QStringList expected{"NPA_SizeUpdate_Kel",
                               "Cell",
                               "NPA_Cell_Reset",
                               "mi_org_wd",
                               "mi_Zoom_wd",
                               "mainformScreenScale",
                               "mproject.cfg.WidthPx",
                               "MakeFullSize",
                               "ReadC2-",
                               "NPA_ReadColor2 done",
                               "Draw",
                               "NPA_Drawed"};
    // The count must match, and each line must start with its prefix. Only the fourth line is
    // checked in full: mi_org_wd followed by the original picture's width.
    ASSERT_EQ(steps.size(), expected.size()) << steps.join(", ").toStdString();
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(steps[i].startsWith(expected[i])) << steps[i].toStdString();
    EXPECT_EQ(steps[3], QStringLiteral("mi_org_wd%1").arg(session->source.original().width()));
}

TEST_F(SmallMosaicTest, ColourRangeShowsTheProjectOnceItsCellsAreSampled) {
    showPage(WizardPage::CapLib);
    // Button7 opens the colour range viewer. Its two squares are found as children of the wizard.
    click("Button7");
    auto* library = wizard->findChild<QLabel*>("Image_libSquare");
    auto* project = wizard->findChild<QLabel*>("Image_projectSquare");
    ASSERT_TRUE(library && project);
    EXPECT_TRUE(library->isVisible());
    EXPECT_EQ(library->window()->windowTitle(), "Color Range Viewer");
    EXPECT_FALSE(library->pixmap().isNull());
    EXPECT_TRUE(project->pixmap().isNull()) << "the sizes changed since the last layout";

    showPage(WizardPage::CellPreview);
    // After a cell preview run, Button8 fills the project square with a 240x240 picture.
    click("Button4");
    ASSERT_TRUE(waitForRun());
    click("Button8");
    EXPECT_EQ(project->pixmap().size(), QSize(240, 240)) << "the one wheel fitted into its place";
}

TEST_F(WizardTest, TrackBarsWriteTheirLabelsAndTheOptionsFollow) {
    showPage(WizardPage::RenderOption);
    auto* colour = control<QSlider>("tb_coloradj");
    colour->setFocus();
    // End moves the colour slider to its maximum, written as 0.25. Home moves dither to its
    // minimum, 0%, and End moves the random level to 100.00.
    QTest::keyClick(colour, Qt::Key_End);
    EXPECT_EQ(control<QLabel>("Lb_colorenhance")->text(), "0.25");
    auto* dither = control<QSlider>("TrackBar_dither");
    QTest::keyClick(dither, Qt::Key_Home);
    EXPECT_EQ(control<QLabel>("Label_ditherLevel")->text(), "0%");
    auto* random = control<QSlider>("TrackBar_Randomlevel");
    QTest::keyClick(random, Qt::Key_End);
    EXPECT_EQ(control<QLabel>("lb_randomlevel")->text(), "100.00");
    // Clicking the scanline radio button unchecks the random one. The click on CheckBox_repeatMax
    // turns RepeatMaxOn off, so that option starts on.
    click("rb_search_scanline");
    click("CheckBox_repeatMax");

    const TRenderOptions options = wizard->settings().options;
    EXPECT_DOUBLE_EQ(options.ColorAdjust, 0.25);
    EXPECT_FLOAT_EQ(options.DitherLevel, 0);
    EXPECT_EQ(options.RandomLevel, 100);
    EXPECT_TRUE(options.ScanlineSearch);
    EXPECT_FALSE(options.RepeatMaxOn);
    EXPECT_FALSE(control<QRadioButton>("rb_search_random")->isChecked()) << "one choice";
}

TEST_F(SmallMosaicTest, ThePriorityPictureFitsItsAreaAndZoomsToPaintSingleCells) {
    // 60 x 40 cells, rendered before the Priority page is shown.
    type("sbhcc", "60");
    type("sbvcc", "40");
    showPage(WizardPage::CellPreview);
    click("Button4");
    ASSERT_TRUE(waitForRun());
    showPage(WizardPage::Priority);
    auto* scroll = control<QScrollArea>("priorityScroll");
    auto* view = control<PictureView>("Image_Priority");
    // The whole picture is in sight when the view is no larger than the viewport and neither
    // scroll bar can move.
    const auto wholeInSight = [&] {
        const QSize room = scroll->viewport()->size();
        return view->width() <= room.width() && view->height() <= room.height() &&
               scroll->horizontalScrollBar()->maximum() == 0 &&
               scroll->verticalScrollBar()->maximum() == 0;
    };
    // All 60 x 40 cells show, filling the area along one side.
    EXPECT_TRUE(wholeInSight()) << view->width() << " x " << view->height();
    const QSize room = scroll->viewport()->size();
    // Fitting fills more than 90% of the area along at least one side.
    EXPECT_TRUE(view->width() > room.width() * 0.9 || view->height() > room.height() * 0.9)
        << view->width() << " x " << view->height();
    const QSize fitted = view->size();

    // Zoomed in, a cell is large enough to hit on its own.
    for (int i = 0; i < 8; ++i) click("bt_PriorityZoomIn");
    // Eight zoom-in presses make the view more than four times the fitted width and give it a
    // horizontal scroll bar.
    EXPECT_GT(view->width(), fitted.width() * 4);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    // The cell width is measured as the distance between the centres of the first two cells in row
    // 0. At this zoom it must exceed 20 view pixels.
    const double cellWidth = session->project.Cells[0][1].CellRectReal.center().X -
                             session->project.Cells[0][0].CellRectReal.center().X;
    EXPECT_GT(cellWidth * session->project.cfg.CellPlanScale * view->zoom(), 20);
    click("sb_pri3");
    // Painting (25,37) at level 3 must leave its four neighbours at PriorityDefault, which shows
    // the click hit a single cell.
    clickCell(25, 37);
    EXPECT_EQ(session->project.Cells[25][37].PriLevel, PriorityNoFill);
    for (const auto& [row, column] : {std::pair{24, 37}, {26, 37}, {25, 36}, {25, 38}})
        EXPECT_EQ(session->project.Cells[row][column].PriLevel, PriorityDefault)
            << row << " " << column;

    // Ctrl and the wheel zoom out and in again; without Ctrl the wheel leaves the zoom.
    const double zoomed = view->zoom();
    // The centre of the viewport, mapped into the view's coordinates, is where the wheel events
    // point.
    const QPoint over =
        view->mapFromGlobal(scroll->viewport()->mapToGlobal(scroll->viewport()->rect().center()));
    const auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        // A vertical angle delta of 120 is one notch; a negative delta turns the wheel toward the
        // user.
        QWheelEvent event(over, view->mapToGlobal(over), {}, {0, delta}, Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    };
    // With Ctrl held, one notch back zooms out and one notch forward returns to exactly the same
    // zoom. Without Ctrl, the zoom does not change.
    wheel(-120, Qt::ControlModifier);
    EXPECT_LT(view->zoom(), zoomed);
    wheel(120, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(view->zoom(), zoomed);
    wheel(-120, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(view->zoom(), zoomed);

    // Painting at a smaller zoom hits the right cell too.
    click("bt_PriorityZoomOut");
    click("sb_pri0");
    clickCell(3, 58);
    EXPECT_EQ(session->project.Cells[3][58].PriLevel, 0);
    EXPECT_EQ(session->project.Cells[3][57].PriLevel, PriorityDefault);

    // Fit gives back exactly the size measured before zooming.
    click("bt_PriorityFit");
    EXPECT_EQ(view->size(), fitted);
    EXPECT_TRUE(wholeInSight());
}

TEST_F(SmallMosaicTest, ResetGivesEveryCellTheDefaultPriorityAgain) {
    showPage(WizardPage::CellPreview);
    click("Button4");
    ASSERT_TRUE(waitForRun());
    showPage(WizardPage::Priority);
    const QImage unpainted = control<PictureView>("Image_Priority")->picture();
    click("sb_pri3");
    clickCell(1, 1);
    clickCell(2, 3);
    ASSERT_EQ(session->project.Cells[1][1].PriLevel, PriorityNoFill);
    ASSERT_NE(control<PictureView>("Image_Priority")->picture(), unpainted);

    // Reset must give every cell of the Vcc by Hcc grid PriorityDefault. The picture must then
    // equal the unpainted one again.
    click("bt_PriorityReset");
    for (int row = 0; row < session->project.cfg.Vcc; ++row)
        for (int column = 0; column < session->project.cfg.Hcc; ++column)
            EXPECT_EQ(session->project.Cells[row][column].PriLevel, PriorityDefault)
                << row << " " << column;
    EXPECT_EQ(control<PictureView>("Image_Priority")->picture(), unpainted);
}
