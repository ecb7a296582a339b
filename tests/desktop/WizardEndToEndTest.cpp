// A new mosaic made in the wizard from a packaged picture, page by page, is the project the
// create command makes from the same picture, settings and seed, byte for byte.

#include "WizardFixture.h"

#include "app/desktop/CropView.h"
#include "app/desktop/PictureView.h"
#include "app/flow/NumberText.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/QuickSave.h"
#include "desktop/ModalAnswers.h"
#include "engine/Random.h"
#include "resources/PackagedResources.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalSpy>

#include <algorithm>

// Each step changes the session through the wizard's own controls. The later steps read what the
// earlier ones left behind, so the pages must be walked in this order.
TEST_F(WizardTest, EveryPageToACreatedMosaicThatEqualsTheCreateCommands) {
    auto* tabs = control<QTabWidget>("tab1");
    ASSERT_EQ(tabs->currentIndex(), 0);

    // "Main Image": a packaged picture, as start-up hands it over.
    RegisterPackagedResources();
    QFile packaged(PackagedResource::Picture(1));
    ASSERT_TRUE(packaged.open(QIODevice::ReadOnly));
    wizard->NPA_LoadMainImage(packaged, packaged.fileName());
    EXPECT_FALSE(control<PictureView>("npa_mainimageOV")->picture().isNull());
    // The expected label is built from the size of the session's original picture. This keeps the
    // check true whatever size packaged picture 1 has.
    const QSize pictureSize = session->source.original().size();
    EXPECT_EQ(control<QLabel>("lb_miSize")->text(), QStringLiteral("File Size %1x%2 pixels")
                                                        .arg(pictureSize.width())
                                                        .arg(pictureSize.height()));

    // "Cap Lib": the packaged library.
    click("bt_next");
    ASSERT_EQ(tabs->currentIndex(), 1);
    auto* libraries = control<QListWidget>("lb_imgliblist");
    ASSERT_GE(libraries->count(), 1);
    // Mouse events on a list go to its viewport, so the click lands on the centre of row 0's
    // rectangle inside it.
    QTest::mouseClick(libraries->viewport(), Qt::LeftButton, {},
                      libraries->visualItemRect(libraries->item(0)).center());
    EXPECT_GT(session->projectLibrary.Count, 0);
    // The tile count label must agree with the Count of the library that the click loaded into the
    // session.
    EXPECT_EQ(control<QLabel>("Lb_tileLibCount")->text(),
              QStringLiteral("Tile Count: %1").arg(session->projectLibrary.Count));

    // "Size and Pattern": a small grid of the third pattern.
    click("bt_next");
    EXPECT_EQ(control<QListWidget>("lbPatterns")->currentRow(), 2);
    // Each type() ends with Enter, so the spin box commits its value before the session's cfg is
    // read below.
    type("sbhcc", "8");
    type("sbvcc", "6");
    type("sbcellwd", "30");
    EXPECT_EQ(session->project.cfg.Hcc, 8);
    EXPECT_EQ(session->project.cfg.Vcc, 6);
    // FormatNumber writes 30 as the wizard writes it, so the memo's first line matches without
    // assuming a number style.
    EXPECT_TRUE(control<QPlainTextEdit>("Memo_sizeinfo")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Tile Size %1 x %1pixel").arg(FormatNumber(30))));
    EXPECT_TRUE(control<QLabel>("lb_mosaicSize1")->text().startsWith("Mosaic Size "));

    // "Mainimage Crop": a drag of the frame, then back to the automatic crop.
    click("bt_next");
    auto* crop = control<CropView>("Img_maincrop");
    const TRectF automatic = session->source.cropRect();
    // Pressing on the bottom-right corner of the automatic frame and moving 40 units up and left
    // shrinks the frame. The release commits it.
    QTest::mousePress(crop, Qt::LeftButton, {}, QPoint(automatic.Right, automatic.Bottom));
    QTest::mouseMove(crop, QPoint(automatic.Right - 40, automatic.Bottom - 40));
    QTest::mouseRelease(crop, Qt::LeftButton, {},
                        QPoint(automatic.Right - 40, automatic.Bottom - 40));
    EXPECT_LT(session->source.cropRect().Right, automatic.Right);
    // After a release, the working picture is half of cfg.WidthPx wide, truncated to an int.
    EXPECT_EQ(session->mainImage.width(), int(session->project.cfg.WidthPx / 2));
    // Auto crop must bring back exactly the Right edge seen before the drag. The create command is
    // given no crop, so its frame is the automatic one.
    click("BT_autocrop");
    EXPECT_FLOAT_EQ(session->source.cropRect().Right, automatic.Right);

    // "Cell Preview".
    click("bt_next");
    // The spy exists before Button4 is pressed, so it records every debug line of the run.
    QSignalSpy debugLines(wizard.get(), &TfnewprojectADV::debugLine);
    click("Button4");
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(std::any_of(debugLines.begin(), debugLines.end(), [](const QList<QVariant>& line) {
        return QRegularExpression("^ReadC2-\\d+$").match(line[0].toString()).hasMatch();
    })) << "the stages' times go to the debug window";
    EXPECT_FALSE(control<PictureView>("Image_CellPreview")->picture().isNull());
    // The label must show whole seconds, a point and exactly two digits.
    EXPECT_TRUE(QRegularExpression("^Time Elapsed: \\d+\\.\\d\\d s$")
                    .match(control<QLabel>("Label_timecost1")->text())
                    .hasMatch())
        << control<QLabel>("Label_timecost1")->text().toStdString();
    EXPECT_EQ(control<QProgressBar>("pbar2")->value(), 100);

    // "Priority": the cells' levels as numbers.
    click("bt_next");
    EXPECT_FALSE(control<PictureView>("Image_Priority")->picture().isNull());

    // "Render Option": Create Mosaic with the defaults.
    click("bt_next");
    EXPECT_FALSE(control<QAbstractButton>("bt_next")->isEnabled()) << "the last page";
    // Both spies start before the click, so busy sees the run's start as well as its end.
    QSignalSpy busy(&background, &BackgroundWork::busyChanged);
    QSignalSpy created(wizard.get(), &TfnewprojectADV::mosaicCreated);
    bool buttonWhileMessage = true;
    // The watcher is armed before the click. While the message box is still open, inspect records
    // whether Create Mosaic was enabled.
    const auto text = answerNextBox([this, &buttonWhileMessage] {
        buttonWhileMessage = control<QAbstractButton>("ButtonStartMosaic")->isEnabled();
    });
    // Seeding just before the click means the wizard draws the same random numbers as the command
    // given --seed 5.
    SeedRandom(5);
    click("ButtonStartMosaic");
    // Read straight after the click, while the run still holds the controls.
    EXPECT_FALSE(control<QAbstractButton>("ButtonStartMosaic")->isEnabled());
    EXPECT_FALSE(control<QWidget>("sbhcc")->isEnabled()) << "the project is busy";
    // text fills only when the message box has been answered, which happens after the run ends.
    ASSERT_TRUE(waitUntil([&text] { return !text->isEmpty(); }));
    EXPECT_EQ(*text, "Project rendered successfully!");
    EXPECT_FALSE(buttonWhileMessage) << "Create Mosaic waits until the message is closed";
    EXPECT_TRUE(control<QAbstractButton>("ButtonStartMosaic")->isEnabled());
    EXPECT_EQ(created.count(), 1);
    // Exactly one change to true and one to false.
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_TRUE(session->project.Rendered);
    EXPECT_FALSE(session->mosaicPicture.isNull());
    EXPECT_TRUE(QRegularExpression("^Time Elapsed: \\d+\\.\\d\\d s$")
                    .match(control<QLabel>("Label_timecost2")->text())
                    .hasMatch())
        << control<QLabel>("Label_timecost2")->text().toStdString();

    // The project folder as the main window saves it, and the quick save.
    const QString folder = work.filePath("Mosaic project");
    // The wizard's project is saved under "Mosaic project" and then renamed. The create command
    // can then write its own project under that same folder name.
    ASSERT_TRUE(SaveProjectTo(*session, folder));
    ASSERT_TRUE(QDir().rename(folder, work.filePath("from the wizard")));
    // The quick save is pressed from the Priority page. answerBox queues an OK for the box it
    // shows.
    showPage(WizardPage::Priority);
    modal::answerBox(QMessageBox::Ok);
    click("Button2");
    // Read now, before the create command runs.
    const QByteArray quickSaved = bytesOf(QuickSavePath(folders.user));

    // The create command with the same picture, settings and seed.
    const QString picture = work.filePath("picture.png");
    // The command is given a file path, so the packaged picture is first copied out to a plain
    // file.
    ASSERT_TRUE(QFile::copy(PackagedResource::Picture(1), picture));
    ASSERT_EQ(
        runCreate({picture, "--out", folder, "--grid", "8x6", "--cap-size", "30", "--seed", "5"}),
        0);
    // Each file must be non-empty on the wizard's side, so two missing files cannot pass as equal.
    for (const char* file : {"Mosaic.Prj", "mainimage.jpg", "MosaicPicture.jpg"}) {
        const QByteArray wizardBytes =
            bytesOf(QDir(work.filePath("from the wizard")).filePath(file));
        ASSERT_FALSE(wizardBytes.isEmpty()) << file;
        EXPECT_TRUE(wizardBytes == bytesOf(QDir(folder).filePath(file))) << file;
    }
    // The quick save holds the same records and cells, then every ring slot.
    const QByteArray project = bytesOf(QDir(folder).filePath("Mosaic.Prj"));
    // The quick save must start with the exact bytes of the saved Mosaic.Prj and carry more bytes
    // after them.
    EXPECT_TRUE(quickSaved.startsWith(project));
    EXPECT_GT(quickSaved.size(), project.size());
}
