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

// One project made by the program for the whole suite; each test opens a copy of it.
class OpenProjectViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        problem_ = CreateProjectWithProgram(dir_->filePath("home"), dir_->filePath("made"));
    }
    static void TearDownTestSuite() { dir_.reset(); }

    void SetUp() override { ASSERT_TRUE(problem_.isEmpty()) << problem_.toStdString(); }

    // A copy of the project folder without the named entry; "ready/*" leaves out the first tile
    // picture.
    QString copyWithout(const QString& missing) {
        const QString copy = work.filePath("copy");
        QDir().mkpath(copy + "/ready");
        const QDir made(dir_->filePath("made"));
        for (const QString& entry : made.entryList(QDir::Files))
            if (entry != missing) QFile::copy(made.filePath(entry), copy + '/' + entry);
        const QStringList tiles = QDir(made.filePath("ready")).entryList(QDir::Files);
        for (const QString& tile : tiles)
            if (missing != "ready/*" || tile != tiles.first())
                QFile::copy(made.filePath("ready/" + tile), copy + "/ready/" + tile);
        return copy + "/Mosaic.Prj";
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static QString problem_;
    QTemporaryDir work;
    std::unique_ptr<Session> session = std::make_unique<Session>();
};

std::unique_ptr<QTemporaryDir> OpenProjectViewTest::dir_;
QString OpenProjectViewTest::problem_;

} // namespace

TEST_F(OpenProjectViewTest, TheOpenedProjectIsDrawnAndRendered) {
    OpenedView view;
    const IoResult opened = OpenProjectView(*session, copyWithout(""), 2.0, view);
    ASSERT_TRUE(opened) << opened.message.toStdString();
    EXPECT_TRUE(session->project.Rendered);
    EXPECT_EQ(view.picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(view.picture.width(), qRound(session->project.cfg.FullWidthF * 2));

    QImage reference;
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
        QDir(work.filePath("copy")).removeRecursively();
    }
}

TEST_F(OpenProjectViewTest, AStoppedDrawingLeavesTheProjectNotRendered) {
    CancelRequest stop;
    stop.request();
    OpenedView view;
    const IoResult opened =
        OpenProjectView(*session, copyWithout(""), 1.0, view, Progress([](int, auto&) {}, stop));
    EXPECT_TRUE(opened.cancelled);
    EXPECT_FALSE(session->project.Rendered);
}
