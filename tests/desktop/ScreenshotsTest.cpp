// `verlanto screenshots` run as `make screenshots` runs it.

#include "ProgramRun.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Runs the real program binary with the screenshots command. Every listed window must have a PNG
// of that name, and there must be no other files.
TEST(Screenshots, APictureOfEveryWindowNamedByItsClass) {
    QTemporaryDir out;
    // The offscreen platform lets the program draw its windows without a display.
    const ProgramRun run = RunProgram(VERLANTO_BINARY, {"screenshots", "--out", out.path()},
                                      {.environment = {{"QT_QPA_PLATFORM", "offscreen"}}});
    // Checked before the exit code, so a run that never finished is not read as a failure code.
    // Stderr is printed on a non-zero exit.
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    struct Shot {
        const char* name;
        // A default QSize is invalid and counts as empty, so those windows skip the size check.
        QSize size; // empty: any
    };
    const Shot shots[] = {
        {"TForm1", {}},
        {"TfSaveProject", {489, 160}},
        {"Tfoverview", {640, 480}},
        {"Tfoverview-opening", {640, 480}},
        {"Tfstartscreen", {876, 505}},
        {"Tfabout", {354, 371}},
        {"Tfdebug", {480, 360}},
        {"Tfunzipper", {369, 93}},
        {"TfnewprojectADV-1-main-image", {}},
        {"TfnewprojectADV-2-cap-lib", {}},
        {"TfnewprojectADV-3-size-and-pattern", {}},
        {"TfnewprojectADV-4-mainimage-crop", {}},
        {"TfnewprojectADV-5-cell-preview", {}},
        {"TfnewprojectADV-6-priority", {}},
        {"TfnewprojectADV-7-render-option", {}},
        {"TfTilePicker", {}},
        {"TfTilePen", {}},
        {"TfGroutColor", {}},
        {"TfProjectInfo", {}},
        {"TForm1-picked-cell", {}},
        {"TForm1-fitted", {}},
        {"TfColorRangeViewer", {984, 536}},
        {"TfLibraryBrowser", {717, 544}},
        {"TfNewLibrary", {512, 333}},
        {"TfLibraryEditor", {556, 624}},
        {"TfImageViewer", {605, 480}},
        {"TfLibraryEditor-stock", {556, 624}},
        {"TfDlcManager", {639, 409}},
        {"TfTileCount", {640, 560}},
        {"TfTileCount-collect", {1000, 560}},
        {"TfWorkPlan", {1000, 700}},
        {"TfPosCard", {760, 460}},
        {"TfRobotCode", {960, 680}},
        {"TForm1-as-built", {}},
        {"TForm1-heat-map", {}},
        {"TForm1-modified", {}},
        {"TForm1-cancel-during-run", {}},
    };
    for (const Shot& shot : shots) {
        // Each picture is looked for as its name plus ".png" in the output folder.
        QImageReader picture(QDir(out.path()).filePath(QString(shot.name) + ".png"));
        EXPECT_EQ(picture.format(), "png") << shot.name;
        if (!shot.size.isEmpty()) {
            EXPECT_EQ(picture.size(), shot.size) << shot.name;
        }
    }
    // The file count must equal the list's length, so any extra or duplicate picture fails the
    // test.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), std::size(shots));
}
