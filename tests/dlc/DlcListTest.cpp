/*
 * Tests how the content list text is read into a Tdlc table, and the helpers that show, find and
 * describe its items. The fixture writes each text as dlc.lst into a temporary content folder and
 * reads it back through ReadDlcList with the folders' server, content and user paths. It keeps the
 * returned messages for the assertions. The cases cover joining each package to the server and the
 * folders, defaults for missing keys, names in any case, the cap of 101 items, packages refused
 * for paths that leave their folder, and a status line that says Ready only for a file of the
 * listed size.
 */
#include "DlcTestSupport.h"

#include <gtest/gtest.h>

using namespace dlctest;

namespace {

class DlcListTest : public ::testing::Test {
protected:
    // Reads text as the content list; messages of the reading go to messages.
    Tdlc read(const QByteArray& text) {
        const QString file = folders.inContent("dlc.lst");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void; a failed write still lets the read run, and the test then fails on its
        // own checks.
        EXPECT_TRUE(DlcFolders::write(file, text));
        Tdlc dlc;
        // messages is replaced on every read, so a test that reads twice sees only the messages of
        // its last read.
        messages = ReadDlcList(file, folders.places(), dlc);
        return dlc;
    }

    // The address has no trailing slash; the tests expect each package URL to be this address,
    // then "/dlc/qdrn7/", then the package's content.
    DlcFolders folders{"https://content.example"};
    QStringList messages;
};

} // namespace

TEST_F(DlcListTest, JoinsEachPackageToTheServerAndTheFolders) {
    const Tdlc dlc = read(ListText(3, {{"Beer caps", "beer.zip", 1234, "Tilelibs"},
                                       {"More patterns", "pat/more.zip", 77, "Patterns"}}));
    ASSERT_EQ(dlc.count, 2);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(dlc.item[0].name, "Beer caps");
    EXPECT_EQ(dlc.item[0].url, "https://content.example/dlc/qdrn7/beer.zip");
    // The downloaded file lies in the content folder, while targetpath lies directly in the user
    // folder.
    EXPECT_EQ(dlc.item[0].LocalFile, folders.user + "/DLCs/beer.zip");
    EXPECT_EQ(dlc.item[0].targetpath, folders.user + "/Tilelibs");
    EXPECT_EQ(dlc.item[0].size, 1234);
    EXPECT_EQ(dlc.item[1].url, "https://content.example/dlc/qdrn7/pat/more.zip");
    // A subfolder in the content is kept in both the URL and the local path.
    EXPECT_EQ(dlc.item[1].LocalFile, folders.user + "/DLCs/pat/more.zip");
    // The version is not stored in the Tdlc; a separate function reads it from the file.
    EXPECT_EQ(ReadDlcListVersion(folders.inContent("dlc.lst")), 3);
}

TEST_F(DlcListTest, MissingKeysTakeTheirDefaults) {
    // A list with only Count and an empty Item0 section.
    const Tdlc dlc = read("[Main]\nCount=1\n[Item0]\n");
    ASSERT_EQ(dlc.count, 1);
    EXPECT_EQ(dlc.item[0].name, "NA");
    // The content defaults to "NA", so the local file becomes DLCs/NA; the target defaults to
    // "OTHER" and the size to 0.
    EXPECT_EQ(dlc.item[0].LocalFile, folders.user + "/DLCs/NA");
    EXPECT_EQ(dlc.item[0].targetpath, folders.user + "/OTHER");
    EXPECT_EQ(dlc.item[0].size, 0);
    EXPECT_EQ(ReadDlcListVersion(folders.inContent("dlc.lst")), 0);
    // A missing file also gives version 0, so a missing file reads the same as a list without a
    // ver key.
    EXPECT_EQ(ReadDlcListVersion(folders.inContent("missing.lst")), 0);
}

TEST_F(DlcListTest, ValuesAreReadAsWrittenAndNamesInAnyCase) {
    // CRLF line ends, upper- and lower-case section and key names, spaces around '=', commas,
    // semicolons, backslashes, quotes, an '=' inside a value, text starting with @Variant and a
    // comment line, all in one list.
    const Tdlc dlc = read("[MAIN]\r\nVER=7\r\ncount = 3\r\n"
                          "[item0]\r\nName=Caps, vol. 2; the best\r\nCONTENT=libs\\caps 2.zip\r\n"
                          "size=12abc\r\n"
                          "[Item1]\r\nname=\"Quoted\"\r\ntarget=a=b\r\nsize= 5 \r\n"
                          "[Item2]\r\nname=@Variant(\\0\\0\\0\\x7f)\r\n; a comment\r\n");
    ASSERT_EQ(dlc.count, 3);
    EXPECT_EQ(ReadDlcListVersion(folders.inContent("dlc.lst")), 7);
    EXPECT_EQ(dlc.item[0].name, "Caps, vol. 2; the best");
    // The backslash in the content becomes '/' in the local path, and the space in the file name
    // is kept.
    EXPECT_EQ(dlc.item[0].LocalFile, folders.user + "/DLCs/libs/caps 2.zip");
    EXPECT_EQ(dlc.item[0].size, 0) << "no whole number: the default";
    EXPECT_EQ(dlc.item[1].name, "Quoted");
    // Only the first '=' separates the key from its value, so "target=a=b" gives the target "a=b".
    EXPECT_EQ(dlc.item[1].targetpath, folders.user + "/a=b");
    // " 5 " is trimmed to the number 5, while "12abc" above gives the default 0.
    EXPECT_EQ(dlc.item[1].size, 5);
    EXPECT_EQ(dlc.item[2].name, "@Variant(\\0\\0\\0\\x7f)") << "text, never an object";
}

TEST_F(DlcListTest, ACountAbove101IsCutWithAMessage) {
    QList<ListedPackage> packages;
    // 120 packages, package i with size i, all in Tilelibs.
    for (int i = 0; i < 120; ++i)
        packages.append(
            {"p" + QByteArray::number(i), "p" + QByteArray::number(i) + ".zip", i, "Tilelibs"});
    const Tdlc dlc = read(ListText(1, packages));
    // Items 0 to 100 are kept, so the last one kept is p100.
    EXPECT_EQ(dlc.count, 101);
    EXPECT_EQ(dlc.item[100].name, "p100");
    EXPECT_EQ(messages,
              QStringList{"The DLC list names 120 packages; only the first 101 are read."});

    // A negative count gives an empty table and no message, unlike an overlarge one.
    EXPECT_EQ(read("[Main]\nCount=-4\n[Item0]\nname=x\n").count, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DlcListTest, PackagesThatLeaveTheirFolderAreLeftOutWithAMessage) {
    struct Case {
        const char* content;
        const char* target;
        const char* message;
    };
    // Three groups: content that leaves the DLC folder (absolute paths, parent steps, drive
    // letters, UNC paths, and dots and separators written as percent codes in either case);
    // content that names the list or its .tmp copy in any case, even by a detour; and targets that
    // leave the user folder.
    const Case cases[] = {
        {"/etc/x.zip", "Tilelibs", "its file \"/etc/x.zip\" would lie outside the DLC folder."},
        {"..\\x.zip", "Tilelibs", "its file \"..\\x.zip\" would lie outside the DLC folder."},
        {"a/../../x.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"C:\\x.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"\\\\server\\x.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"sub/..", "Tilelibs", "would lie outside the DLC folder."},
        {"%2e%2e/%2e%2e/x.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"a/%2E%2E/%2e%2e/x.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"%2e%2e%2f%2e%2e%2fx.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"%2e%2e%5cx.zip", "Tilelibs", "would lie outside the DLC folder."},
        {"dlc.lst", "Tilelibs", "its file \"dlc.lst\" would replace the content list."},
        {"DLC.LST", "Tilelibs", "would replace the content list."},
        {"sub/../dlc.lst.tmp", "Tilelibs", "would replace the content list."},
        {"ok.zip", "../Documents", "its target \"../Documents\" lies outside the user folder."},
        {"ok.zip", "/home/someone", "lies outside the user folder."},
        {"ok.zip", "D:Tilelibs", "lies outside the user folder."},
        {"ok.zip", "Tilelibs/../..", "lies outside the user folder."},
    };
    // Each bad package sits between two good ones, so the test also checks that only that entry is
    // dropped and the rest close up: count 2, with "Also good" moved to index 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.content) + " -> " + c.target);
        const Tdlc dlc = read(ListText(1, {{"Good", "good.zip", 1, "Tilelibs"},
                                           {"Bad", c.content, 1, c.target},
                                           {"Also good", "good2.zip", 2, "Patterns"}}));
        ASSERT_EQ(dlc.count, 2);
        EXPECT_EQ(dlc.item[0].name, "Good");
        EXPECT_EQ(dlc.item[1].name, "Also good");
        // Exactly one message for the one refused package.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("The package \"Bad\" is left out: "))
            << messages[0].toStdString();
        // Some cases check the whole reason with the quoted value, others only its last words.
        EXPECT_TRUE(messages[0].endsWith(c.message)) << messages[0].toStdString();
    }
    // A negative size is refused with its own message; because this is the only package, the table
    // ends up empty.
    const Tdlc negative = read(ListText(1, {{"Minus", "m.zip", -5, "Tilelibs"}}));
    EXPECT_EQ(negative.count, 0);
    EXPECT_EQ(messages, QStringList{"The package \"Minus\" is left out: its size -5 is no size."});
}

TEST_F(DlcListTest, AnEmptyTargetIsTheUserFolderItself) {
    // An empty target gives the user folder itself, without a trailing slash.
    const Tdlc dlc = read(ListText(1, {{"Everything", "all.zip", 1, ""}}));
    ASSERT_EQ(dlc.count, 1);
    EXPECT_EQ(dlc.item[0].targetpath, folders.user);
}

TEST_F(DlcListTest, ALineSaysReadyOnlyForAFileOfTheListedSize) {
    TdlcItem item{"Beer caps", {}, folders.inContent("beer.zip"), folders.user, 4, "Tilelibs"};
    // The same run of dots follows both "Beer caps" and "Empty" below, so the padding does not
    // depend on the length of the name.
    EXPECT_EQ(DlcItemLine(item), "Beer caps...............   Not Downloaded");
    ASSERT_TRUE(DlcFolders::write(item.LocalFile, "abc"));
    // Three bytes where four are listed still count as not downloaded.
    EXPECT_EQ(DlcItemLine(item), "Beer caps...............   Not Downloaded");
    ASSERT_TRUE(DlcFolders::write(item.LocalFile, "abcd"));
    EXPECT_EQ(DlcItemLine(item), "Beer caps...............   Ready");

    TdlcItem empty{"Empty", {}, folders.inContent("empty.zip"), folders.user, 0, "Tilelibs"};
    EXPECT_EQ(DlcItemLine(empty), "Empty...............   Not Downloaded");
    ASSERT_TRUE(DlcFolders::write(empty.LocalFile, ""));
    // With a listed size of 0, a missing file is Not Downloaded but an existing empty file is
    // Ready, so the file must exist and not just match the size.
    EXPECT_EQ(DlcItemLine(empty), "Empty...............   Ready");
    // An existing folder with size 0 still fails the check, so only a file counts.
    EXPECT_FALSE(DLC_LocalFileOK(folders.user + "/DLCs", 0)) << "a folder is no package file";
}

// An exact match wins wherever it is; "BEER CAPS" has none and gives 0, the first item that
// matches without case; no match gives -1.
TEST(FindDlcItem, PrefersTheExactNameThenIgnoresCase) {
    Tdlc dlc;
    dlc.count = 3;
    dlc.item[0].name = "beer caps";
    dlc.item[1].name = "Beer Caps";
    dlc.item[2].name = "Wine";
    EXPECT_EQ(FindDlcItem(dlc, "Beer Caps"), 1);
    EXPECT_EQ(FindDlcItem(dlc, "BEER CAPS"), 0);
    EXPECT_EQ(FindDlcItem(dlc, "wine"), 2);
    EXPECT_EQ(FindDlcItem(dlc, "Water"), -1);
}

TEST_F(DlcListTest, AClickedPackageShowsItsFileSizesAndAccess) {
    const TdlcItem item{"Caps", {}, folders.inContent("caps.zip"), folders.user, 120, "Tilelibs"};
    const DlcItemDetails missing = DescribeDlcItem(item, DlcRemoteAccess::Missing);
    // localFile is given with native separators, so it is converted back before being compared
    // with the stored path.
    EXPECT_EQ(QDir::fromNativeSeparators(missing.localFile), item.LocalFile);
    // A missing local file is shown with size "0"; the remote size is the listed size as text.
    EXPECT_EQ(missing.localSize, "0");
    EXPECT_EQ(missing.remoteSize, "120");
    EXPECT_EQ(missing.remoteAccess, "Not Available");

    ASSERT_TRUE(DlcFolders::write(item.LocalFile, QByteArray(77, 'x')));
    const DlcItemDetails present = DescribeDlcItem(item, DlcRemoteAccess::Available);
    EXPECT_EQ(present.localSize, "77");
    EXPECT_EQ(present.remoteAccess, "Available");

    const QString outOfReach = DescribeDlcItem(item, DlcRemoteAccess::Unreachable).remoteAccess;
    // Only the start of the unreachable text is checked.
    EXPECT_TRUE(outOfReach.startsWith("Unavailable: the server cannot be reached"))
        << outOfReach.toStdString();
}
