/*
 * Tests the transfer layer: DLC_ServerAlive and DLC_RemoteAccess, which ask with HEAD, and
 * DlcDownloader::DLC_Download, which fetches a URL into a file with a DownloadSize and an optional
 * Progress. The fixture joins paths to the LocalHttpServer address and names files in the content
 * folder. The cases check the request headers, URL encoding, cookies kept across downloads,
 * refusal of plain http even after a redirect, size and speed limits, cancellation and write
 * errors. They also check that a failed download leaves no new file and keeps a file that was
 * already there.
 */
#include "DlcTestSupport.h"
#include "LocalHttpServer.h"

#include "app/content/DlcTransfer.h"

#include <QTcpServer>

#include <csignal>

#include <sys/resource.h>

#include <gtest/gtest.h>

using namespace dlctest;

namespace {

class DlcTransferTest : public ::testing::Test {
protected:
    QString url(const QString& path) const { return server.address() + path; }
    QString file(const QString& name) const { return folders.inContent(name); }

    // In these tests the first DownloadSize value is the listed size or -1, and the second a
    // limit, as the expected messages show: {5000, 0} must match 5000 bytes exactly, while {-1,
    // 4096} allows up to 4096.
    IoResult download(const QString& path, const QString& name, DownloadSize size,
                      const Progress& progress = {}) {
        return downloader.DLC_Download(url(path), file(name), size, progress);
    }

    LocalHttpServer server;
    DlcFolders folders;
    DlcDownloader downloader;
};

// A port on this machine on which nobody listens.
quint16 ClosedPort() {
    // Listening on this machine without a port takes a free one; the probe closes when it is
    // destroyed on return, so nobody listens on that port afterwards.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

TEST_F(DlcTransferTest, TheServerIsAliveOnlyWhenHeadAnswers200) {
    server.serve("/dlc/qdrn7/cld.txt", {200, "[Main]"});
    EXPECT_TRUE(DLC_ServerAlive(url("/dlc/qdrn7/cld.txt")));
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().last().method, "HEAD");

    // An unserved path and a 500 answer both count as not alive; only 200 does.
    EXPECT_FALSE(DLC_ServerAlive(url("/elsewhere")));
    server.serve("/broken", {500, "oops"});
    EXPECT_FALSE(DLC_ServerAlive(url("/broken")));
    EXPECT_FALSE(DLC_ServerAlive(QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort())));
    // A plain http address to another machine is refused without a request, so the request count
    // stays the same.
    const qsizetype asked = server.requests().size();
    EXPECT_FALSE(DLC_ServerAlive("http://content.example/dlc/qdrn7/cld.txt"));
    EXPECT_EQ(server.requests().size(), asked);
}

TEST_F(DlcTransferTest, RemoteAccessTellsAMissingPackageFromAServerOutOfReach) {
    server.serve("/pkg.zip", {200, "zip"});
    server.serve("/broken", {500, "oops"});
    struct Case {
        QString address;
        DlcRemoteAccess access;
    };
    // A server that answers with anything other than 200 means the package is Missing; no
    // connection, or a refused address, means Unreachable.
    const Case cases[] = {
        {url("/pkg.zip"), DlcRemoteAccess::Available},
        {url("/elsewhere"), DlcRemoteAccess::Missing},
        {url("/broken"), DlcRemoteAccess::Missing},
        {QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort()), DlcRemoteAccess::Unreachable},
        {"http://content.example/pkg.zip", DlcRemoteAccess::Unreachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DLC_RemoteAccess(c.address), c.access) << c.address.toStdString();
}

TEST_F(DlcTransferTest, ADownloadSendsTheHeadersAndWritesTheFile) {
    const QByteArray body(100000, 'x');
    server.serve("/pkg.zip", {200, body});
    std::vector<std::pair<int, QString>> reports;
    const IoResult result = download("/pkg.zip", "pkg.zip", {100000, 0},
                                     Progress([&](int percent, const QString& detail) {
                                         reports.emplace_back(percent, detail);
                                     }));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(DlcFolders::read(file("pkg.zip")), body);

    const HttpRequest& request = server.requests().last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.headers.value("user-agent"), DlcUserAgent);
    EXPECT_EQ(request.headers.value("accept"), DlcAccept);

    ASSERT_FALSE(reports.empty());
    // The last report is 100 percent with the text "received/total".
    EXPECT_EQ(reports.back(), std::make_pair(100, QString("100000/100000")));
    // Percentages never go down from one report to the next.
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i - 1].first, reports[i].first);
}

TEST_F(DlcTransferTest, TheAddressIsUrlEncoded) {
    // The route is registered under the encoded path: the space becomes %20 and ä becomes its
    // UTF-8 bytes %C3%A4.
    server.serve("/dlc/qdrn7/Beer%20caps%20%C3%A4.zip", {200, "abc"});
    ASSERT_TRUE(download("/dlc/qdrn7/Beer caps ä.zip", "beer.zip", {3, 0}).ok);
    EXPECT_EQ(server.requests().last().path, "/dlc/qdrn7/Beer%20caps%20%C3%A4.zip");
    // The query is encoded too, while '?' and '=' are kept.
    EXPECT_EQ(EncodedAddress("https://content.example/a b/c?d e=f").toEncoded(),
              "https://content.example/a%20b/c?d%20e=f");
}

TEST_F(DlcTransferTest, CookiesAreKeptBetweenDownloads) {
    server.serve("/first", HttpResponse(200, "1").withHeader("Set-Cookie: visit=42; Path=/"));
    server.serve("/second", {200, "2"});
    ASSERT_TRUE(download("/first", "first", {1, 0}).ok);
    ASSERT_TRUE(download("/second", "second", {1, 0}).ok);
    // The cookie set by the first response comes back with the second request, so one downloader
    // keeps its cookies between calls.
    EXPECT_EQ(server.requests().last().headers.value("cookie"), "visit=42");
}

TEST_F(DlcTransferTest, AFailedDownloadLeavesNoFileAndSaysWhy) {
    // Lowered limits, so that the slow and the silent server are given up soon.
    const ScopedEnvironment limits(
        {{DlcStallVariable, "500"}, {DlcAllowanceVariable, "300"}, {DlcMinRateVariable, "100000"}});
    struct Case {
        const char* what;
        HttpResponse response;
        DownloadSize size;
        const char* reason;
    };
    const QByteArray body(5000, 'p');
    // Each case gives a response, a DownloadSize and the expected end of the message; an empty
    // reason matches any message.
    const Case cases[] = {
        {"missing", {404, "Not here"}, {5000, 0}, ""},
        {"another size",
         {200, body.left(4000)},
         {5000, 0},
         "The server offers 4000 bytes where the list names 5000."},
        {"stops part-way", HttpResponse(200, body).sendingOnly(1000), {5000, 0}, ""},
        {"stops part-way without a length",
         HttpResponse(200, body).withoutLength().sendingOnly(1000),
         {5000, 0},
         "The download brought 1000 bytes where the list names 5000."},
        {"more than listed without a length",
         HttpResponse(200, body).withoutLength(),
         {3000, 0},
         "The server sent more than 3000 bytes."},
        {"above the limit",
         {200, body},
         {-1, 4096},
         "The server offers 5000 bytes, more than the 4096 allowed."},
        {"above the limit without a length",
         HttpResponse(200, body).withoutLength(),
         {-1, 4096},
         "The server sent more than 4096 bytes."},
        {"a byte now and then",
         HttpResponse(200, body).dripping(100),
         {5000, 0},
         "slower than the 100000 bytes per second allowed for 5000 bytes; try again later or use "
         "another server."},
        {"a byte now and then, the length only from the server",
         HttpResponse(200, body).dripping(100),
         {-1, 1 << 20},
         "allowed for 5000 bytes; try again later or use another server."},
        {"silence",
         HttpResponse(200, body).withoutLength().sendingOnly(1000).keepingOpen(),
         {-1, 1 << 20},
         "The server sent nothing for 0.5 s; try again later or use another server."},
        {"a redirect loop",
         HttpResponse(302).withHeader("Location: /pkg.zip"),
         {5000, 0},
         "(a redirect loop); try again later or use another server."},
        {"damaged compression",
         HttpResponse(200, "this is no gzip stream").withHeader("Content-Encoding: gzip"),
         {-1, 4096},
         "could not be unpacked (the compressed data is damaged); try again later or use another "
         "server."},
    };
    // The same path is served again for every case, so each download meets only the response of
    // its own case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.serve("/pkg.zip", c.response);
        const IoResult result = download("/pkg.zip", "pkg.zip", c.size);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        EXPECT_TRUE(result.message.startsWith("Unable to download from DLC server.\n"))
            << result.message.toStdString();
        EXPECT_TRUE(result.message.endsWith(c.reason)) << result.message.toStdString();
        // The content folder, hidden entries included, must be empty after every failure, so no
        // partial or temporary file is left.
        EXPECT_EQ(QDir(folders.user + "/DLCs")
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

TEST_F(DlcTransferTest, AFailedDownloadKeepsTheFileThatWasThere) {
    // A file with the target's name exists before the download.
    ASSERT_TRUE(DlcFolders::write(file("dlc.lst.tmp"), "old list"));
    server.serve("/list", HttpResponse(200, QByteArray(500, 'n')).sendingOnly(100));
    // Only 100 of 500 bytes arrive, so the download fails and the old content stays; the next
    // successful download replaces it.
    EXPECT_FALSE(download("/list", "dlc.lst.tmp", {-1, 1 << 20}).ok);
    EXPECT_EQ(DlcFolders::read(file("dlc.lst.tmp")), "old list");
    server.serve("/list", {200, "new list"});
    EXPECT_TRUE(download("/list", "dlc.lst.tmp", {-1, 1 << 20}).ok);
    EXPECT_EQ(DlcFolders::read(file("dlc.lst.tmp")), "new list");
}

TEST_F(DlcTransferTest, OnlyHttpsOrThisMachineIsAsked) {
    // A plain http address to another machine is refused before any request.
    const IoResult plain =
        downloader.DLC_Download("http://content.example/dlc/qdrn7/x.zip", file("x.zip"), {3, 0});
    EXPECT_FALSE(plain.ok);
    EXPECT_TRUE(plain.message.endsWith("is refused.")) << plain.message.toStdString();

    // A redirect from this machine to plain http elsewhere is refused, and no file is written.
    server.serve("/moved", HttpResponse(302).withHeader("Location: http://content.example/x.zip"));
    const IoResult redirected = download("/moved", "x.zip", {3, 0});
    EXPECT_FALSE(redirected.ok);
    EXPECT_TRUE(redirected.message.contains("The server sent the download elsewhere."))
        << redirected.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("x.zip")));

    // A redirect to another path on the same server is followed.
    server.serve("/here", HttpResponse(302).withHeader("Location: /there"));
    server.serve("/there", {200, "abc"});
    EXPECT_TRUE(download("/here", "x.zip", {3, 0}).ok);
    EXPECT_EQ(DlcFolders::read(file("x.zip")), "abc");
}

TEST_F(DlcTransferTest, AStopRequestEndsTheDownload) {
    server.serve("/pkg.zip",
                 HttpResponse(200, QByteArray(1 << 20, 'z')).sendingOnly(1000).keepingOpen());
    // The first progress report asks to stop; the same CancelRequest is given to Progress, so the
    // download sees the request.
    CancelRequest cancel;
    int reports = 0;
    const Progress stopAtFirstBytes(
        [&](int, const QString&) {
            ++reports;
            cancel.request();
        },
        cancel);
    const IoResult result = download("/pkg.zip", "pkg.zip", {1 << 20, 0}, stopAtFirstBytes);
    EXPECT_GE(reports, 1);
    // A stop sets cancelled and leaves no file.
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(QFileInfo::exists(file("pkg.zip")));
}

TEST_F(DlcTransferTest, AFileThatCannotBeWrittenIsNamedWithTheSystemsReason) {
    server.serve("/pkg.zip", {200, QByteArray(200000, 'z')});
    // A file size limit makes writing fail as a full drive does, with the system's reason.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 65536;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const IoResult result = download("/pkg.zip", "pkg.zip", {200000, 0});
    // Limit and handler are put back right after the download, before the checks, so later writes
    // in this process are not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok);
    // The message names the file with native separators, together with the system's reason.
    EXPECT_TRUE(result.message.contains(
        QString("Cannot write \"%1\": File too large. Make room on that drive")
            .arg(QDir::toNativeSeparators(file("pkg.zip")))))
        << result.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file("pkg.zip")));
}

TEST(DownloadProgressText, ReceivedOfTotal) {
    // The text is "received/total"; a total of -1 is shown as "-".
    EXPECT_EQ(DownloadProgressText(512, 2048), "512/2048");
    EXPECT_EQ(DownloadProgressText(0, 0), "0/0");
    EXPECT_EQ(DownloadProgressText(300, -1), "300/-");
}
