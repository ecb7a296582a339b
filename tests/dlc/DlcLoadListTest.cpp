/*
 * Tests DLC_LoadList, which decides between the server's content list and the local dlc.lst and
 * fills the Tdlc table from the one it picks. A LocalHttpServer on this machine serves the list at
 * ListPath and records every request. The tests expect a HEAD to check the server and then a GET
 * into dlc.lst.tmp. That copy replaces dlc.lst only when there is no local list or its version is
 * higher. When the server cannot be used, the local list is read with a message, and with neither,
 * loaded is false and the table is left as it was.
 */
#include "DlcTestSupport.h"
#include "LocalHttpServer.h"

#include "app/content/DlcLoadList.h"

#include <gtest/gtest.h>

using namespace dlctest;

namespace {

// The fixture gives the folders only the server's root address; the loader is expected to ask for
// the list at this path under it.
constexpr char ListPath[] = "/dlc/qdrn7/cld.txt";
// The exact message texts for the two fallbacks: no server and no local list, and no server but a
// local list.
const QString NoServerNoList = "Unable to access DLC server, No local file exists, Please connect "
                               "to internet and try again.";
const QString LocalList = "Unable to access DLC server, Loading local file.";

class DlcLoadListTest : public ::testing::Test {
protected:
    // Points every test at the local server; the tests about refused addresses set other addresses
    // later.
    DlcLoadListTest() { folders.setServer(server.address()); }

    // The same dlc table is passed on every call, so a second load in one test fills it again in
    // place, and a load that fails leaves its earlier contents.
    DlcListLoad load() { return DLC_LoadList(downloader, folders.places(), dlc); }
    QStringList lines() const {
        QStringList shown;
        for (int i = 0; i < dlc.count; ++i) shown.append(DlcItemLine(dlc.item[i]));
        return shown;
    }
    QString list() const { return folders.inContent("dlc.lst"); }

    LocalHttpServer server;
    DlcFolders folders;
    DlcDownloader downloader;
    Tdlc dlc;
};

// Version 3, two packages with listed sizes 10 and 20.
const QByteArray ServerList3 = ListText(
    3, {{"Beer caps", "beer.zip", 10, "Tilelibs"}, {"Wine caps", "wine.zip", 20, "Tilelibs"}});

} // namespace

TEST_F(DlcLoadListTest, WithoutALocalListTheServersListIsTakenAndShown) {
    server.serve(ListPath, {200, ServerList3});
    const DlcListLoad loaded = load();
    EXPECT_TRUE(loaded.loaded);
    EXPECT_TRUE(loaded.messages.isEmpty()) << loaded.messages.join('|').toStdString();
    EXPECT_EQ(DlcFolders::read(list()), ServerList3);
    // The downloaded copy stays in the content folder after it has been taken as the list.
    EXPECT_EQ(DlcFolders::read(folders.inContent("dlc.lst.tmp")), ServerList3) << "stays";
    EXPECT_EQ(lines(), QStringList({"Beer caps...............   Not Downloaded",
                                    "Wine caps...............   Not Downloaded"}));
    // Exactly two requests: the HEAD check and then the GET of the list.
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
    EXPECT_EQ(server.requests()[1].method, "GET");

    // Twenty bytes match the listed size of Wine caps. On this second load, the server's version 3
    // is not above the local 3, so the local list is read and shows that package as Ready.
    ASSERT_TRUE(DlcFolders::write(folders.inContent("wine.zip"), QByteArray(20, 'w')));
    EXPECT_TRUE(load().loaded);
    EXPECT_EQ(lines(), QStringList({"Beer caps...............   Not Downloaded",
                                    "Wine caps...............   Ready"}));
}

TEST_F(DlcLoadListTest, ALocalListIsReplacedOnlyByAHigherVersion) {
    const QByteArray local3 = ListText(3, {{"Local", "local.zip", 1, "Tilelibs"}});
    ASSERT_TRUE(DlcFolders::write(list(), local3));
    // Versions 2 and 3 are not above the local 3: dlc.lst keeps its bytes, its single package is
    // shown, and there is no message.
    for (const int serverVersion : {2, 3}) {
        server.serve(ListPath, {200, ListText(serverVersion, {{"Older", "o.zip", 1, "x"}})});
        const DlcListLoad loaded = load();
        EXPECT_TRUE(loaded.loaded);
        EXPECT_TRUE(loaded.messages.isEmpty());
        EXPECT_EQ(DlcFolders::read(list()), local3) << serverVersion;
        EXPECT_EQ(lines(), QStringList{"Local...............   Not Downloaded"});
    }
    // Version 4 is higher, so the server's list replaces the local one and its package is shown.
    const QByteArray server4 = ListText(4, {{"Newer", "n.zip", 1, "x"}});
    server.serve(ListPath, {200, server4});
    EXPECT_TRUE(load().loaded);
    EXPECT_EQ(DlcFolders::read(list()), server4);
    EXPECT_EQ(lines(), QStringList{"Newer...............   Not Downloaded"});
}

TEST_F(DlcLoadListTest, AServerThatDoesNotAnswerLeavesTheLocalList) {
    ASSERT_TRUE(DlcFolders::write(list(), ServerList3));
    // 404 on HEAD: treated as unreachable, the list is not even asked for.
    const DlcListLoad loaded = load();
    EXPECT_TRUE(loaded.loaded);
    EXPECT_EQ(loaded.messages, QStringList{LocalList});
    EXPECT_EQ(dlc.count, 2);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
}

TEST_F(DlcLoadListTest, AFailedListDownloadSaysSoAndUsesTheLocalList) {
    ASSERT_TRUE(DlcFolders::write(list(), ServerList3));
    // The response announces 5000 bytes but sends only 10, so the download fails. The loader then
    // gives the download error followed by the fallback message, and the local list keeps its
    // bytes even though the server's list claims version 9.
    server.serve(ListPath, HttpResponse(200, ListText(9, {})).announcing(5000).sendingOnly(10));
    const DlcListLoad loaded = load();
    EXPECT_TRUE(loaded.loaded);
    ASSERT_EQ(loaded.messages.size(), 2);
    EXPECT_TRUE(loaded.messages[0].startsWith("Unable to download from DLC server."));
    EXPECT_EQ(loaded.messages[1], LocalList);
    EXPECT_EQ(DlcFolders::read(list()), ServerList3);
}

TEST_F(DlcLoadListTest, NeitherServerNorLocalListStops) {
    // A filled table shows that a load which finds nothing leaves the table untouched.
    dlc.count = 1;
    dlc.item[0].name = "kept";
    const DlcListLoad loaded = load();
    EXPECT_FALSE(loaded.loaded);
    EXPECT_EQ(loaded.messages, QStringList{NoServerNoList});
    EXPECT_EQ(dlc.count, 1);
    EXPECT_FALSE(QFileInfo::exists(list()));
}

TEST_F(DlcLoadListTest, AServerThatMayNotBeAskedIsNamed) {
    server.serve(ListPath, {200, ServerList3});
    // An empty address and a plain http address to another machine are both refused before any
    // request. Each gives two messages: the refusal, then the no-server-no-list text.
    for (const char* address : {"", "http://content.example"}) {
        folders.setServer(address);
        const DlcListLoad loaded = load();
        EXPECT_FALSE(loaded.loaded);
        ASSERT_EQ(loaded.messages.size(), 2) << address;
        EXPECT_EQ(loaded.messages[1], NoServerNoList);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DlcLoadListTest, RefusedPackagesAddTheirMessages) {
    server.serve(ListPath, {200, ListText(1, {{"Good", "good.zip", 1, "Tilelibs"},
                                              {"Evil", "../../evil.zip", 1, "Tilelibs"}})});
    const DlcListLoad loaded = load();
    EXPECT_TRUE(loaded.loaded);
    ASSERT_EQ(loaded.messages.size(), 1);
    EXPECT_TRUE(loaded.messages[0].startsWith("The package \"Evil\" is left out"));
    EXPECT_EQ(lines(), QStringList{"Good...............   Not Downloaded"});
}

TEST_F(DlcLoadListTest, SomethingOtherThanAListIsNotTakenForOne) {
    const QString notAList = "The server did not send a content list";
    // An HTML page at the list's path is not taken as a list: with no local list, nothing loads
    // and no dlc.lst is written.
    server.serve(ListPath, {200, "<html><body>Moved</body></html>"});
    const DlcListLoad without = load();
    EXPECT_FALSE(without.loaded);
    ASSERT_EQ(without.messages.size(), 2);
    EXPECT_TRUE(without.messages[0].startsWith(notAList)) << without.messages[0].toStdString();
    EXPECT_EQ(without.messages[1], NoServerNoList);
    EXPECT_FALSE(QFileInfo::exists(list()));

    // With a local list, the same server answer gives the not-a-list message and then the local
    // fallback, and the table comes from the local list.
    ASSERT_TRUE(DlcFolders::write(list(), ServerList3));
    const DlcListLoad withLocal = load();
    EXPECT_TRUE(withLocal.loaded);
    EXPECT_EQ(withLocal.messages.size(), 2);
    EXPECT_TRUE(withLocal.messages.value(0).startsWith(notAList));
    EXPECT_EQ(withLocal.messages.value(1), LocalList);
    EXPECT_EQ(dlc.count, 2);

    // A Count that is not a number makes the local list damaged. With the server address cleared,
    // nothing can be loaded and the last message says so.
    ASSERT_TRUE(DlcFolders::write(list(), "[Main]\r\nCount=two\r\n"));
    folders.setServer("");
    const DlcListLoad damaged = load();
    EXPECT_FALSE(damaged.loaded);
    EXPECT_TRUE(damaged.messages.last().startsWith("The local content list is damaged"))
        << damaged.messages.join('|').toStdString();
}
