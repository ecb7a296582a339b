// verlanto content list and verlanto content install run as scripts run them, against a server of
// the test's own.

#include "DlcTestSupport.h"
#include "LibraryPackage.h"
#include "LocalHttpServer.h"
#include "ProgramRun.h"

#include "packing/ZipWriter.h"

#include <gtest/gtest.h>

using namespace dlctest;

namespace {

// Each test gets a fresh temporary home and its own HTTP server. The fixture points the program at
// both through environment variables, so no run reads or writes a real user folder or reaches
// another server.
class ContentCommand : public ::testing::Test {
protected:
    // Runs the program and serves its requests meanwhile: the server answers on this thread.
    ProgramRun run(const QStringList& arguments) {
        // With serveEvents the local server answers requests while the child process runs, because
        // the server answers on this same thread. The offscreen Qt platform lets the program start
        // without a display.
        const ProgramRun result =
            RunProgram(VERLANTO_BINARY, arguments,
                       {.environment = {{"VERLANTO_HOME", home.path()},
                                        {"VERLANTO_DLC_SERVER", server.address()},
                                        {"QT_QPA_PLATFORM", "offscreen"}},
                        .serveEvents = true});
        // A run that did not finish fails the test and shows its stderr, but the result is still
        // returned so that the caller's own checks also report.
        EXPECT_TRUE(result.finished) << result.err.toStdString();
        return result;
    }

    // The user content folder inside the temporary home. Every expected target path in the
    // listings is built from it.
    QString user() const { return home.filePath("Verlanto Standard"); }

    QTemporaryDir home;
    LocalHttpServer server;
};

} // namespace

TEST_F(ContentCommand, ListsFetchesAndInstallsAPackage) {
    QTemporaryDir work;
    // The package is a real zip holding one pattern file. Its byte count goes into the list, so
    // the size column and the download size check both match the bytes actually served.
    ASSERT_TRUE(WriteZip(work.filePath("p.zip"), {{"Extra.pat", "pattern"}}).ok);
    const QByteArray package = DlcFolders::read(work.filePath("p.zip"));
    // The list names two packages, but only extra.zip is served. "Later" can therefore be listed,
    // while only "Extra patterns" can be fetched and installed.
    server.serve(
        "/dlc/qdrn7/cld.txt",
        {200, ListText(2, {{"Extra patterns", "extra.zip", int(package.size()), "Patterns"},
                           {"Later", "later.zip", 99, "Tilelibs"}})});
    server.serve("/dlc/qdrn7/extra.zip", {200, package});

    const ProgramRun listed = run({"content", "list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Each output line has four tab-separated columns: name, state, size, and target folder. The
    // target is shown with native separators and resolved under the user folder.
    EXPECT_EQ(listed.out, QString("Extra patterns\tNot Downloaded\t%1\t%2\n"
                                  "Later\tNot Downloaded\t99\t%3\n")
                              .arg(package.size())
                              .arg(QDir::toNativeSeparators(user() + "/Patterns"),
                                   QDir::toNativeSeparators(user() + "/Tilelibs")));

    // The name is given in lower case here and in its listed case below, and both runs find the
    // package.
    const ProgramRun installed = run({"content", "install", "extra patterns"});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.toStdString();
    EXPECT_EQ(DlcFolders::read(user() + "/Patterns/Extra.pat"), "pattern");
    // The separate patterns command finds the new pattern, which shows that the install put the
    // file where the program looks for patterns.
    const ProgramRun patterns = run({"patterns"});
    EXPECT_TRUE(patterns.out.contains("Extra")) << patterns.out.toStdString();
    EXPECT_TRUE(run({"content", "list"}).out.startsWith("Extra patterns\tReady\t"));

    // Installed again, it would replace the pattern: only with --replace.
    const ProgramRun again = run({"content", "install", "Extra patterns"});
    // A second install would overwrite Extra.pat, so without --replace it exits with 1 and names
    // the file. The same install with --replace then succeeds.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("Extra.pat. Replace it? Add --replace to replace it."))
        << again.err.toStdString();
    EXPECT_EQ(run({"content", "install", "Extra patterns", "--replace"}).exitCode, 0);

    const ProgramRun unknown = run({"content", "install", "Nothing"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains("No package \"Nothing\" in the content list."));
}

// Nothing is served, and this fresh home has no list saved from an earlier run. Listing therefore
// fails with the message on stderr and prints nothing on stdout.
TEST_F(ContentCommand, WithoutServerOrListItFailsWithTheMessage) {
    const ProgramRun listed = run({"content", "list"});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_TRUE(listed.err.contains("Unable to access DLC server, No local file exists, Please "
                                    "connect to internet and try again."))
        << listed.err.toStdString();
    EXPECT_EQ(listed.out, "");
}

// Each case is a 200 reply whose body cannot be used as a list: HTML, a Count that is not a
// number, or no Count at all. Each one must end in the same error and an empty stdout.
TEST_F(ContentCommand, WhatTheServerSendsInsteadOfAListIsAnError) {
    struct Case {
        const char* what;
        QByteArray body;
    };
    const Case cases[] = {
        {"a web page", "<!DOCTYPE html><html><body>Welcome</body></html>"},
        {"an unreadable Count", "[Main]\r\nver=3\r\nCount=many\r\n"},
        {"no Count", "[Main]\r\nver=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/dlc/qdrn7/cld.txt", {200, c.body});
        const ProgramRun listed = run({"content", "list"});
        EXPECT_EQ(listed.exitCode, 1);
        EXPECT_TRUE(listed.err.contains("The server did not send a content list"))
            << listed.err.toStdString();
        EXPECT_EQ(listed.out, "");
    }
}

// A tab or an escape inside a name or a target is printed in escaped form, as \t or \x1b. A
// package name can then neither add a column nor send terminal control sequences, and the same
// holds for the second item's target path.
TEST_F(ContentCommand, ControlCharactersInNamesCannotSplitTheColumns) {
    server.serve("/dlc/qdrn7/cld.txt",
                 {200, ListText(1, {{"Tab\there", "a.zip", 1, "Patterns"},
                                    {"Esc\x1b[2Jape", "b.zip", 2, "Patterns/Mine\tTwo"}})});
    const ProgramRun listed = run({"content", "list"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QString patterns = QDir::toNativeSeparators(user() + "/Patterns");
    EXPECT_EQ(listed.out, QString("Tab\\there\tNot Downloaded\t1\t%1\n"
                                  "Esc\\x1b[2Jape\tNot Downloaded\t2\t%1/Mine\\tTwo\n")
                              .arg(patterns));
}

// The existing library has counts 4 and 2 for a.png and gone.png, and the new one has only a.png.
// Without flags the install exits with 1 and names both options. With both options, a.png keeps
// its 4 and gone.png's count is dropped.
TEST_F(ContentCommand, ReplacingALibraryCanKeepItsStock) {
    const QString mine = user() + "/Tilelibs/BeerCaps";
    MakeLibrary(mine, "My beer caps", {"a.png", "gone.png"}, {4, 2});
    QTemporaryDir work;
    MakeLibrary(work.filePath("BeerCaps"), "Beer caps 2", {"a.png"});
    const QByteArray package = PackedLibrary(work.filePath("BeerCaps"), "BeerCaps/");
    server.serve("/dlc/qdrn7/cld.txt",
                 {200, ListText(1, {{"Beer", "beer.zip", int(package.size()), "Tilelibs"}})});
    server.serve("/dlc/qdrn7/beer.zip", {200, package});

    const ProgramRun asked = run({"content", "install", "Beer"});
    EXPECT_EQ(asked.exitCode, 1);
    EXPECT_TRUE(asked.err.contains("Add --replace to replace it, and --keep-stock to keep the "
                                   "stock counts."))
        << asked.err.toStdString();

    const ProgramRun kept = run({"content", "install", "Beer", "--replace", "--keep-stock"});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(kept.out.contains("counts kept for tiles: 1; dropped, as the new library has no "
                                  "tile of their file name: 1."))
        << kept.out.toStdString();
    TileStock stock;
    ASSERT_TRUE(stock.load(mine).ok);
    EXPECT_EQ(stock.counts(1), std::vector<std::int32_t>{4});
}
