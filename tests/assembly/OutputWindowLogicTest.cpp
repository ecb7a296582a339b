// What the output windows compute below the windows: the page boxes, the card overview's picture,
// the feeder table's edits, the stop request of a window and which buttons may be pressed.

#include "assembly/AssemblyFixtures.h"
#include "output/assembly/FeederTable.h"
#include "output/assembly/GuideCard.h"
#include "output/assembly/GuideCardOutput.h"
#include "output/assembly/OutputRun.h"
#include "output/assembly/WorkPlanSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WorkPlanPageBoxes, WholeNumbersAreReadAndAnythingElseIsNamed) {
    struct Case {
        const char* x;
        const char* y;
        std::optional<PageIndex> page;
        const char* message;
    };
    const Case cases[] = {
        {"0", "0", PageIndex{0, 0}, ""},
        {" 2", "1 ", PageIndex{2, 1}, ""},
        {"-1", "3", PageIndex{-1, 3}, ""}, // a page outside the mosaic: drawn empty
        {"x", "0", std::nullopt, "'x' is not a valid integer value."},
        {"0", "1.5", std::nullopt, "'1.5' is not a valid integer value."},
        {"", "0", std::nullopt, "'' is not a valid integer value."},
    };
    // Spaces around a number are trimmed and negatives are accepted; on failure the result is
    // empty and the message quotes the field that failed, and on success the message stays empty.
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(ParsePageBoxes(c.x, c.y, message), c.page) << c.x << " " << c.y;
        EXPECT_EQ(message, c.message) << c.x << " " << c.y;
    }
}

TEST(GuideCardOverviewPicture, TheThumbnailOrElseTheViewsPicture) {
    const QImage thumbnail = Solid(300, 200, Qt::blue);
    const QImage view = Solid(80, 40, Qt::red);
    // A thumbnail that is present is returned unchanged.
    EXPECT_EQ(GuideCardThumbnail(thumbnail, view), thumbnail);
    // Before a project was opened: the view's picture made into a thumbnail of its aspect.
    const QImage made = GuideCardThumbnail({}, view);
    EXPECT_EQ(made, MakeMainThumbnail(view, view.deviceIndependentSize()));
    // 80 x 40 fits into 1024 as 1024 x 512 and doubles to 2048 x 1024.
    EXPECT_EQ(made.size(), QSize(2048, 1024));
    EXPECT_TRUE(GuideCardThumbnail({}, {}).isNull());
}

TEST(GuideCardOverviewPicture, CardsNeedAnExistingProjectFolder) {
    QTemporaryDir folder;
    TMosaicProject project;
    // The default project's root fails, as does a folder that does not exist; only an existing
    // folder passes.
    EXPECT_FALSE(GuideCardProjectSaved(project));
    project.cfg.RootPath.assign(folder.filePath("gone").toStdString());
    EXPECT_FALSE(GuideCardProjectSaved(project));
    project.cfg.RootPath.assign(folder.path().toStdString());
    EXPECT_TRUE(GuideCardProjectSaved(project));
}

TEST(FeederTableEdits, APointSetGrowsTheTableWithDefaults) {
    const FeederTable start = DefaultFeederTable(5);
    // Setting index 7 in a table of 5 grows it to 8, filling indices 5 and 6 with their default
    // points.
    const FeederTable edited = WithFeederPoint(start, 7, {12.5f, -3});
    ASSERT_EQ(edited.size(), 8u);
    EXPECT_EQ(edited[7].X, 12.5f);
    EXPECT_EQ(edited[7].Y, -3.0f);
    for (int f : {0, 1, 2, 5, 6}) {
        EXPECT_EQ(edited[f].X, DefaultFeederPoint(f).X) << f;
        EXPECT_EQ(edited[f].Y, DefaultFeederPoint(f).Y) << f;
    }
    // A negative index leaves the table's size as it was.
    EXPECT_EQ(WithFeederPoint(start, -1, {1, 1}).size(), start.size());
    // The window lists every feeder a tile uses and every feeder the table names.
    EXPECT_EQ(FeedersShown(start, 12), 12);
    // start has fewer entries than 12 tiles, so 12 are listed; edited's 8 entries list 7 with 3
    // tiles, and feeder 1 is labelled with tile 0.
    EXPECT_EQ(FeedersShown(edited, 3), 7);
    EXPECT_EQ(FeederRowLabel(1), "Feeder 1 (tile 0)");
}

TEST(FeederTableEdits, CoordinatesAreNumbersOrNothing) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Surrounding spaces are trimmed, but "inf" and empty text are rejected; the text form always
    // has two decimals.
    const Case cases[] = {{"12.5", 12.5f},       {" -400 ", -400.0f}, {"0", 0.0f},
                          {"abc", std::nullopt}, {"", std::nullopt},  {"inf", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParseFeederCoordinate(c.text), c.value) << c.text;
    EXPECT_EQ(FeederCoordinateText(-500), "-500.00");
    EXPECT_EQ(FeederCoordinateText(12.5f), "12.50");
}

TEST(OutputWindowRuns, EitherStopRequestStopsTheRunAndReportsGoOn) {
    CancelRequest program;
    CancelRequest window;
    QStringList heard;
    const Progress outer(
        [&heard](int p, const QString& d) { heard << QString("%1 %2").arg(p).arg(d); }, program);
    // run sees both requests: the window's at once through cancelled(), while outer never sees the
    // window's.
    const Progress run = WithCancel(outer, window);
    run.report(10, "a");
    EXPECT_FALSE(run.cancelled());
    window.request();
    EXPECT_TRUE(run.cancelled());
    EXPECT_FALSE(outer.cancelled());

    window.reset();
    program.request();
    run.report(20, "b"); // the program's request is seen at the next report
    EXPECT_TRUE(run.cancelled());
    // Both reports reached outer's callback in order.
    EXPECT_EQ(heard, QStringList({"10 a", "20 b"}));
}

TEST(OutputWindowRuns, ButtonsWaitWhileWorkRunsAndOnlyTheOwnRunCancels) {
    // A true first flag disables the first button; the second is enabled only when both flags are
    // true.
    EXPECT_EQ(OutputButtonsFor(false, false), (OutputButtons{true, false}));
    EXPECT_EQ(OutputButtonsFor(true, false), (OutputButtons{false, false}));
    EXPECT_EQ(OutputButtonsFor(true, true), (OutputButtons{false, true}));
}

TEST(OutputWindowRuns, DialogsStartInTheProjectFolderWhileItExists) {
    QTemporaryDir folder;
    // An existing project folder is used; a missing folder or an empty path falls back.
    EXPECT_EQ(DialogStartFolder(folder.path(), "/fallback"), folder.path());
    EXPECT_EQ(DialogStartFolder(folder.filePath("gone"), "/fallback"), "/fallback");
    EXPECT_EQ(DialogStartFolder({}, "/fallback"), "/fallback");
}
