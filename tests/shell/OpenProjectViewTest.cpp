/*
 * Opens copies of the project made by CreatedProject::ensure and checks what OpenProjectView
 * leaves in the Session and in the OpenedView. Each copy can leave out one file, or every tile
 * picture, so that the open fails at different steps. A success must mark the project rendered,
 * draw a picture equal to DrawProjectView's and make a thumbnail. A failure must leave the
 * Rendered flag and the caller's picture as they were, and a stopped drawing must leave the
 * project not rendered.
 */
#include "app/shell/OpenProjectView.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/Session.h"
#include "base/ShortText.h"
#include "output/DrawModes.h"
#include "shell/CreatedProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test opens a copy of the project the program made.
class OpenProjectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertion ends the test when the project could not be made, and shows the program's
        // error text.
        const QString problem = CreatedProject::ensure();
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // A copy of the project folder without the named entry; "ready/*" leaves out every tile
    // picture.
    QString copyWithout(const QString& missing) {
        // Every copy goes to the same work/copy folder, so a loop that makes several copies must
        // delete it between rounds. Only top-level files and the files in ready are copied, and an
        // empty name leaves nothing out.
        const QString copy = work.filePath("copy");
        QDir().mkpath(copy + "/ready");
        const QDir made(CreatedProject::folder());
        for (const QString& entry : made.entryList(QDir::Files))
            if (entry != missing) QFile::copy(made.filePath(entry), copy + '/' + entry);
        for (const QString& tile : QDir(made.filePath("ready")).entryList(QDir::Files))
            if (missing != "ready/*")
                QFile::copy(made.filePath("ready/" + tile), copy + "/ready/" + tile);
        return copy + "/Mosaic.Prj";
    }

    QTemporaryDir work;
    std::unique_ptr<Session> session = std::make_unique<Session>();
};

} // namespace

TEST_F(OpenProjectViewTest, TheOpenedProjectIsDrawnAndRendered) {
    OpenedView view;
    // At ratio 2.0 the picture's device pixel ratio is 2 and its width is FullWidthF times 2.
    const IoResult opened = OpenProjectView(*session, copyWithout(""), 2.0, view);
    ASSERT_TRUE(opened) << opened.message.toStdString();
    EXPECT_TRUE(session->project.Rendered);
    EXPECT_EQ(view.picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(view.picture.width(), static_cast<int>(session->project.cfg.FullWidthF * 2));

    QImage reference;
    // Drawing dmFinal at the same ratio must give exactly the opened picture, so opening draws the
    // final tile picture.
    ASSERT_TRUE(DrawProjectView(*session, dmFinal, reference, {}, 2.0));
    EXPECT_EQ(view.picture, reference);
    EXPECT_EQ(view.thumbnail.width(), 2048); // the 12 x 8 mosaic is wider than high
    EXPECT_EQ(ToQString(session->project.cfg.RootPath), work.filePath("copy"))
        << "the folder it was opened from, not the one it was saved in";
}

TEST_F(OpenProjectViewTest, AFailedOpenKeepsTheRenderedFlagAndThePicture) {
    struct Case {
        const char* missing;
        bool renderedBefore;
        const char* named; // in the message
    };
    const Case cases[] = {
        {"mainimage.jpg", false, "mainimage.jpg"},
        {"mainimage.jpg", true, "mainimage.jpg"},
        {"imagelib.dat", true, "imagelib.dat"},
        {"ready/*", true, "ready"}, // the drawing fails
    };
    for (const Case& c : cases) {
        // Each case starts with a fresh session whose Rendered flag is set to the case's value.
        // The 3 x 3 picture is a marker that shows whether view.picture was replaced.
        auto fresh = std::make_unique<Session>();
        fresh->project.Rendered = c.renderedBefore;
        OpenedView view;
        view.picture = QImage(3, 3, QImage::Format_RGB32);
        const IoResult opened = OpenProjectView(*fresh, copyWithout(c.missing), 1.0, view);
        EXPECT_FALSE(opened) << c.missing;
        EXPECT_TRUE(opened.message.contains(c.named)) << opened.message.toStdString();
        EXPECT_EQ(fresh->project.Rendered, c.renderedBefore) << c.missing;
        EXPECT_EQ(view.picture.size(), QSize(3, 3)) << c.missing;
        EXPECT_TRUE(view.thumbnail.isNull());
        // This clears the copy so the next case's copyWithout starts from an empty folder.
        QDir(work.filePath("copy")).removeRecursively();
    }
}

TEST_F(OpenProjectViewTest, AStoppedDrawingLeavesTheProjectNotRendered) {
    CancelRequest stop;
    // The stop is requested before the call, so the drawing is cancelled at its first check. The
    // progress callback ignores what it is told.
    stop.request();
    OpenedView view;
    const IoResult opened =
        OpenProjectView(*session, copyWithout(""), 1.0, view, Progress([](int, auto&) {}, stop));
    EXPECT_TRUE(opened.cancelled);
    EXPECT_FALSE(session->project.Rendered);
}
