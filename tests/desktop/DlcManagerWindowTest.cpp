/*
 * Drives the DLC manager window as a user reaches it, through the start screen's Free DLC button,
 * against a local HTTP test server whose address is handed over in an environment variable. Each
 * test serves a list text and sometimes package files, and may write a local list first. It then
 * checks the listed lines, the stored list's version, the window's labels, the message boxes
 * answered on the way and the files left in the content folder. Handlers for those boxes are
 * queued before the click that opens them.
 */
#include "DesktopFixture.h"

#include "app/content/DlcServer.h"
#include "app/desktop/StartScreen.h"
#include "app/desktop/TfDlcManager.h"
#include "app/desktop/TfnewprojectADV.h"
#include "dlc/LibraryPackage.h"
#include "dlc/LocalHttpServer.h"
#include "tilelib/TileStock.h"
#include "tilelib/ui/LibraryWindows.h"
#include "tilelib/ui/TfLibraryBrowser.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>

using namespace dlctest;

namespace {

// Where the test server serves the list; packages are fetched from the same folder on the server,
// as the paths served below show.
constexpr char ListPath[] = "/dlc/qdrn7/cld.txt";

// The desktop in a home folder of its own, with the content server a test server on this machine.
class DlcManagerWindowTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The address is set before useOwnHome builds fresh windows, so those windows use the test
        // server rather than the desktop the base SetUp made.
        qputenv(DlcServerVariable, server.address().toUtf8());
        userFolders = useOwnHome();
        // window and list are taken from the rebuilt desktop, since useOwnHome replaced the
        // earlier one.
        window = &desktop->dlcManager();
        list = child<QListWidget>(window, "ListBox1");
    }
    void TearDown() override {
        // The windows go first, then the variable, the reverse of SetUp.
        DesktopFixture::TearDown();
        qunsetenv(DlcServerVariable);
    }

    // "Free DLC" on the start screen; messages are the boxes the loading shows, answered with OK.
    void freeDlc(int messages = 0, QStringList* texts = nullptr) {
        // messages counts the boxes the loading is expected to show; one handler is queued for
        // each before the click, and each appends its text to texts when texts is given.
        auto* start = main().parts().startScreen;
        start->present();
        for (int i = 0; i < messages; ++i) answerEach(texts);
        QTest::mouseClick(child<QPushButton>(start, "bt_freedlc"), Qt::LeftButton);
        EXPECT_FALSE(start->isVisible());
        EXPECT_TRUE(window->isVisible());
    }

    // Answers the next message box with OK and appends its text to texts; a box shown from
    // within the answer of another one is answered too.
    static void answerEach(QStringList* texts) {
        // Each call queues one handler; a box that is not a QMessageBox fails the test instead of
        // being clicked.
        modal::whenShown([texts](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (texts) texts->append(box->text());
            box->button(QMessageBox::Ok)->click();
        });
    }

    QStringList lines() const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }

    // Path in the user content folder, where the local list dlc.lst and downloaded package files
    // are kept.
    QString contentFile(const QString& name) const {
        return QDir(userFolders.content).filePath(name);
    }

    LocalHttpServer server;
    AppFolders userFolders;
    TfDlcManager* window = nullptr;
    QListWidget* list = nullptr;
};

// With no local list the server's list is shown and stored: both entries start not downloaded, and
// the stored copy carries the server's version 3.
TEST_F(DlcManagerWindowTest, NoLocalListAndAVersionThreeListWithTwoPackages) {
    server.serve(ListPath, {200, ListText(3, {{"Caps A", "a.zip", 10, "Tilelibs"},
                                              {"Caps B", "b.zip", 20, "Tilelibs"}})});
    freeDlc();
    EXPECT_EQ(window->windowTitle(), "DLC Manager");
    EXPECT_EQ(lines(), (QStringList{"Caps A...............   Not Downloaded",
                                    "Caps B...............   Not Downloaded"}));
    EXPECT_EQ(ReadDlcListVersion(contentFile("dlc.lst")), 3);
    EXPECT_EQ(child<QLabel>(window, "lb_progress")->text(), "-/-");

    // A package file of the listed size is ready; one of another size is not.
    ASSERT_TRUE(DlcFolders::write(contentFile("a.zip"), QByteArray(10, 'x')));
    ASSERT_TRUE(DlcFolders::write(contentFile("b.zip"), QByteArray(21, 'x')));
    // Reloading recomputes each row from the files: a.zip has the listed 10 bytes and is Ready,
    // b.zip has 21 against the listed 20 and stays Not Downloaded.
    ASSERT_TRUE(window->DLC_LoadList());
    EXPECT_EQ(lines(), (QStringList{"Caps A...............   Ready",
                                    "Caps B...............   Not Downloaded"}));
}

// The local version 3 outranks the server's 2, so the local entry is shown and the stored version
// stays 3.
TEST_F(DlcManagerWindowTest, ALocalVersionThreeStaysAgainstAServerVersionTwo) {
    ASSERT_TRUE(DlcFolders::write(contentFile("dlc.lst"),
                                  ListText(3, {{"Local", "l.zip", 1, "Tilelibs"}})));
    server.serve(ListPath, {200, ListText(2, {{"Older", "o.zip", 1, "Tilelibs"}})});
    freeDlc();
    EXPECT_EQ(lines(), QStringList{"Local...............   Not Downloaded"});
    EXPECT_EQ(ReadDlcListVersion(contentFile("dlc.lst")), 3);
}

// Nothing is served at the list path, so the first request, a HEAD, fails and the local list is
// loaded with one message.
TEST_F(DlcManagerWindowTest, ANotFoundOnHeadUsesTheLocalListWithItsMessage) {
    ASSERT_TRUE(DlcFolders::write(contentFile("dlc.lst"),
                                  ListText(3, {{"Local", "l.zip", 1, "Tilelibs"}})));
    QStringList texts;
    freeDlc(1, &texts);
    EXPECT_EQ(texts, QStringList{"Unable to access DLC server, Loading local file."});
    EXPECT_EQ(lines(), QStringList{"Local...............   Not Downloaded"});
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests().first().method, "HEAD");
}

TEST_F(DlcManagerWindowTest, NeitherServerNorLocalListShowsAnEmptyListWithItsMessage) {
    QStringList texts;
    freeDlc(1, &texts);
    EXPECT_EQ(texts, QStringList{"Unable to access DLC server, No local file exists, Please "
                                 "connect to internet and try again."});
    EXPECT_TRUE(lines().isEmpty());
}

// An entry whose folder ../../outside would leave the user folder is dropped with one message
// naming it; the other entry is still listed.
TEST_F(DlcManagerWindowTest, AListEntryClimbingOutOfTheUserFolderIsLeftOutWithAMessage) {
    server.serve(ListPath, {200, ListText(3, {{"Escape", "e.zip", 5, "../../outside"},
                                              {"Fine", "f.zip", 5, "Tilelibs"}})});
    QStringList texts;
    freeDlc(1, &texts);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains("Escape")) << texts[0].toStdString();
    EXPECT_EQ(lines(), QStringList{"Fine...............   Not Downloaded"});
}

TEST_F(DlcManagerWindowTest, APackageOfTheWrongSizeLeavesNoFileAndSaysSo) {
    // The server sends 60 bytes for a package listed at 100: the download is refused, no file is
    // left behind and the row stays not downloaded.
    server.serve(ListPath, {200, ListText(3, {{"Short", "short.zip", 100, "Tilelibs"}})});
    server.serve("/dlc/qdrn7/short.zip", {200, QByteArray(60, 'x')});
    freeDlc();
    list->setCurrentRow(0);
    QString text;
    answerBox(QMessageBox::Ok, &text);
    QTest::mouseClick(child<QPushButton>(window, "bt_download"), Qt::LeftButton);
    EXPECT_TRUE(text.startsWith("Unable to download from DLC server.")) << text.toStdString();
    EXPECT_FALSE(QFile::exists(contentFile("short.zip")));
    EXPECT_EQ(lines(), QStringList{"Short...............   Not Downloaded"});
}

TEST_F(DlcManagerWindowTest, ADownloadedAndInstalledLibraryAppearsInTheWizardAndTheBrowser) {
    const QByteArray package = LibraryPackage("Beer caps", "");
    // The listed size is the package's own, so the download matches; the space in the file name
    // reaches the server as %20.
    server.serve(ListPath, {200, ListText(3, {{"Beer caps", "beer caps.zip", int(package.size()),
                                               "Tilelibs/BeerCaps"}})});
    server.serve("/dlc/qdrn7/beer%20caps.zip", {200, package});
    // The wizard is filled and the browser opened first, so the count before and the browser's
    // folder list can be checked after the install.
    desktop->wizard().NPA_Init();
    auto* wizardLibraries = child<QListWidget>(&desktop->wizard(), "lb_imgliblist");
    const int before = wizardLibraries->count();
    desktop->libraryWindows().openBrowser();
    freeDlc();

    // A real click on the row fills the size and access labels: remote size from the list, local
    // size 0 as no file exists yet.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(child<QLabel>(window, "lb_remotesize")->text(), QString::number(package.size()));
    EXPECT_EQ(child<QLabel>(window, "lb_localsize")->text(), "0");
    EXPECT_EQ(child<QLabel>(window, "lb_remoteaccess")->text(), "Available");

    // Tracks the highest value the progress bar reaches during the download; 100 shows it followed
    // the transfer to the end.
    int highest = 0;
    QObject::connect(child<QProgressBar>(window, "ProgressBar1"), &QProgressBar::valueChanged,
                     window, [&highest](int value) { highest = std::max(highest, value); });
    QString text;
    answerBox(QMessageBox::Ok, &text);
    QTest::mouseClick(child<QPushButton>(window, "bt_download"), Qt::LeftButton);
    EXPECT_EQ(text, "\"Beer caps\" is installed.");
    EXPECT_EQ(child<QLabel>(window, "lb_localsize")->text(), QString::number(package.size()));
    EXPECT_EQ(highest, 100) << "the bar moved with the download";
    EXPECT_EQ(lines(), QStringList{"Beer caps...............   Ready"});
    // The installed library is added to the wizard's list without reopening it, and the browser
    // knows its folder, Tilelibs/BeerCaps mapped under the user's library folder.
    EXPECT_EQ(wizardLibraries->count(), before + 1);
    QStringList names;
    for (int i = 0; i < wizardLibraries->count(); ++i) names << wizardLibraries->item(i)->text();
    EXPECT_TRUE(names.contains("Beer caps"));
    EXPECT_TRUE(desktop->libraryWindows().browser().folders().contains(
        QDir(userFolders.userTilelibs).filePath("BeerCaps")));
}

TEST_F(DlcManagerWindowTest, APackageOnAServerOutOfReachIsUnavailable) {
    // The desktop again, with a server on a port on which nobody listens.
    QTcpServer probe;
    // Listening and then closing yields a port number on which nothing listens afterwards.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    qputenv(DlcServerVariable,
            QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()).toUtf8());
    probe.close();
    // The windows built by SetUp carry the test server's address, so they are rebuilt with the
    // closed port's address, and window and list are fetched again.
    userFolders = useOwnHome();
    window = &desktop->dlcManager();
    list = child<QListWidget>(window, "ListBox1");
    ASSERT_TRUE(DlcFolders::write(contentFile("dlc.lst"),
                                  ListText(3, {{"Local", "l.zip", 1, "Tilelibs"}})));
    // One box is expected, as the server cannot be reached and the local list is loaded.
    freeDlc(1);
    ASSERT_EQ(lines(), QStringList{"Local...............   Not Downloaded"});

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    const QString access = child<QLabel>(window, "lb_remoteaccess")->text();
    EXPECT_TRUE(access.startsWith("Unavailable: the server cannot be reached"))
        << access.toStdString();
    // With the server out of reach the remote size still comes from the listed size 1.
    EXPECT_EQ(child<QLabel>(window, "lb_remotesize")->text(), "1");
}

TEST_F(DlcManagerWindowTest, ReplacingALibraryAsksAgainWhetherToKeepItsStock) {
    // The user's library in BeerCaps holds a.png and b.png with stock counts 3 and 5; the package
    // replaces it with b.png and c.png.
    const QString mine = QDir(userFolders.userTilelibs).filePath("BeerCaps");
    MakeLibrary(mine, "My beer caps", {"a.png", "b.png"}, {3, 5});
    QTemporaryDir work;
    MakeLibrary(work.filePath("BeerCaps"), "Beer caps 2", {"b.png", "c.png"});
    const QByteArray package = PackedLibrary(work.filePath("BeerCaps"), "");
    server.serve(
        ListPath,
        {200, ListText(3, {{"Beer caps", "beer.zip", int(package.size()), "Tilelibs/BeerCaps"}})});
    server.serve("/dlc/qdrn7/beer.zip", {200, package});
    freeDlc();
    list->setCurrentRow(0);

    QStringList texts;
    // Four boxes in order: replace the library, keep the stock counts, the summary of kept and
    // dropped counts, and the installed notice.
    modal::answerBoxes({QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Ok, QMessageBox::Ok},
                       &texts);
    QTest::mouseClick(child<QPushButton>(window, "bt_download"), Qt::LeftButton);
    ASSERT_EQ(texts.size(), 4) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains("Replace it?")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("Keep the stock counts")) << texts[1].toStdString();
    EXPECT_TRUE(texts[2].endsWith(
        "counts kept for tiles: 1; dropped, as the new library has no tile of their file name: 1."))
        << texts[2].toStdString();
    EXPECT_EQ(texts[3], "\"Beer caps\" is installed.");
    // b.png's count 5 is kept, while a.png's is dropped as the new library has no tile of that
    // name; c.png starts at 0.
    TileStock stock;
    ASSERT_TRUE(stock.load(mine).ok);
    EXPECT_EQ(stock.counts(2), (std::vector<std::int32_t>{5, 0}));
}

} // namespace
