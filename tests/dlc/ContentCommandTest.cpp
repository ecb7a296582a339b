// verlanto content list and verlanto content install run as scripts run them, against a server of
// the test's own.

#include "DlcTestSupport.h"
#include "LocalHttpServer.h"

#include "packing/ZipWriter.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dlctest;

namespace {

struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

class ContentCommand : public ::testing::Test {
protected:
    // Runs the program and serves its requests meanwhile: the server answers on this thread.
    RunResult run(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VERLANTO_HOME", home.path());
        env.insert("VERLANTO_DLC_SERVER", server.address());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(300000, &loop, &QEventLoop::quit);
        process.start(VERLANTO_BINARY, arguments);
        loop.exec();
        EXPECT_EQ(process.state(), QProcess::NotRunning);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QString user() const { return home.filePath("Verlanto Standard"); }

    QTemporaryDir home;
    LocalHttpServer server;
};

} // namespace

TEST_F(ContentCommand, ListsFetchesAndInstallsAPackage) {
    QTemporaryDir work;
    ASSERT_TRUE(WriteZip(work.filePath("p.zip"), {{"Extra.pat", "pattern"}}).ok);
    const QByteArray package = DlcFolders::read(work.filePath("p.zip"));
    server.serve(
        "/dlc/qdrn7/cld.txt",
        {200, ListText(2, {{"Extra patterns", "extra.zip", int(package.size()), "Patterns"},
                           {"Later", "later.zip", 99, "Tilelibs"}})});
    server.serve("/dlc/qdrn7/extra.zip", {200, package});

    const RunResult listed = run({"content", "list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, QString("Extra patterns\tNot Downloaded\t%1\t%2\n"
                                  "Later\tNot Downloaded\t99\t%3\n")
                              .arg(package.size())
                              .arg(QDir::toNativeSeparators(user() + "/Patterns"),
                                   QDir::toNativeSeparators(user() + "/Tilelibs")));

    const RunResult installed = run({"content", "install", "extra patterns"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
    EXPECT_EQ(DlcFolders::read(user() + "/Patterns/Extra.pat"), "pattern");
    const RunResult patterns = run({"patterns"});
    EXPECT_TRUE(patterns.out.contains("Extra")) << patterns.out.toStdString();
    EXPECT_TRUE(run({"content", "list"}).out.startsWith("Extra patterns\tReady\t"));

    // Installed again, it would replace the pattern: only with --replace.
    const RunResult again = run({"content", "install", "Extra patterns"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("Extra.pat. Replace it? Add --replace to replace it."))
        << again.err.toStdString();
    EXPECT_EQ(run({"content", "install", "Extra patterns", "--replace"}).exitCode, 0);

    const RunResult unknown = run({"content", "install", "Nothing"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("No package \"Nothing\" in the content list."));
}

TEST_F(ContentCommand, WithoutServerOrListItFailsWithTheMessage) {
    const RunResult listed = run({"content", "list"});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(listed.err.contains("Unable to access DLC server, No local file exists, Please "
                                    "connect to internet and try again."))
        << listed.err.toStdString();
    EXPECT_EQ(listed.out, "");
}
