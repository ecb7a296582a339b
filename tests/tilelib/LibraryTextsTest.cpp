/*
 * Tests the helpers behind the library editor's texts and checks: sample image sizes, default
 * folder names, new-library checks, labels, tile list lines, thumbnails, size problems, reports on
 * added photographs, library list names and the sample photo folder. Each test calls a helper with
 * inputs built in place and compares the result with literal text, so any change of wording in
 * those helpers must be matched here. Files and folders are made in temporary folders with the
 * phototest helpers.
 */
#include "PhotoTestSupport.h"

#include "base/ShortText.h"
#include "tilelib/LibraryTexts.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The same 40 x 40 at 200 dpi in each unit: 40 mm is 40 / 25.4 * 200 = 314.96 pixels, shown as
// 314; 40 inches is 8000 pixels; 40 pixels stay 40 whatever the resolution.
TEST(SampleImageSize, FollowsTheUnit) {
    struct Case {
        std::int32_t unit;
        const char* text;
    };
    const Case cases[] = {{TileUnitMillimetre, "Sample Image Size :314 x 314"},
                          {TileUnitInch, "Sample Image Size :8000 x 8000"},
                          {TileUnitPixel, "Sample Image Size :40 x 40"}};
    for (const Case& c : cases) {
        // Only the pixel fields are derived; the entered width, unit and resolution are kept as
        // given.
        const TileSizeSettings size = SampleImageSize(40, 40, c.unit, 200);
        EXPECT_EQ(SampleImageSizeText(size), c.text);
        EXPECT_EQ(size.SizeUnit, c.unit);
        EXPECT_EQ(size.Widthf, 40);
        EXPECT_EQ(size.DPI, 200);
    }
    // Each side on its own, truncated: 26 mm at 200 dpi is 204.7 pixels.
    const TileSizeSettings caps = SampleImageSize(26, 13.5f, TileUnitMillimetre, 200);
    // The height is worked out separately: 13.5 mm at 200 dpi is 106.3 pixels, so 106.
    EXPECT_EQ(caps.widthPx, 204);
    EXPECT_EQ(caps.heightPx, 106);
    // In pixels a fraction is cut, not rounded, and 600 dpi plays no part: 2.9 gives 2 and 3.99
    // gives 3.
    EXPECT_EQ(SampleImageSize(2.9f, 3.99f, TileUnitPixel, 600).widthPx, 2);
    EXPECT_EQ(SampleImageSize(2.9f, 3.99f, TileUnitPixel, 600).heightPx, 3);
}

// The time follows the name with no separator and no zero padding: 09:07:03 on 5 March 2024
// becomes 2024-3-5-9-7-3.
TEST(DefaultLibraryFolder, NameFollowedByTheTimeWithoutLeadingZeros) {
    const QDateTime fifthOfMarch(QDate(2024, 3, 5), QTime(9, 7, 3));
    EXPECT_EQ(DefaultLibraryFolder("/docs/Verlanto Standard/Tilelibs", "Cap Lib", fifthOfMarch),
              "/docs/Verlanto Standard/Tilelibs/Cap Lib2024-3-5-9-7-3");
    // Two-digit fields come through whole, the same year-month-day-hour-minute-second order.
    const QDateTime late(QDate(2031, 12, 31), QTime(23, 59, 58));
    EXPECT_EQ(DefaultLibraryFolder("/lib", "Test", late), "/lib/Test2031-12-31-23-59-58");
}

// The cases follow the order of the checks: a missing name is reported even when the folder is
// also wrong, then a missing folder, a folder holding anything, a folder not yet made (two levels
// deep), and only an existing empty folder is Ready, with no message.
TEST(CheckNewLibrary, ChecksInOrderWithTheirMessages) {
    QTemporaryDir root;
    const QString empty = root.filePath("empty");
    const QString full = root.filePath("full");
    QDir().mkpath(empty);
    QDir().mkpath(full);
    // The only file is hidden, so a folder counts as not empty even when all it holds is a hidden
    // file.
    phototest::WriteBytes(full, ".hidden", "x");
    struct Case {
        QString name, folder;
        NewLibraryCheck check;
        const char* message;
    };
    const Case cases[] = {
        {"", "", NewLibraryCheck::NoName, "Please give your image lib a NAME!"},
        {"", full, NewLibraryCheck::NoName, "Please give your image lib a NAME!"},
        {"Caps", "", NewLibraryCheck::NoFolder, "Please select a folder to store your image lib!"},
        {"Caps", full, NewLibraryCheck::FolderNotEmpty,
         "The folder is not empty, Please select an empty folder"},
        {"Caps", root.filePath("new/deeper"), NewLibraryCheck::FolderMissing,
         "The folder does not exist, create it?"},
        {"Caps", empty, NewLibraryCheck::Ready, ""},
    };
    for (const Case& c : cases) {
        // The folder is printed so a failing case can be told apart.
        EXPECT_EQ(CheckNewLibrary(c.name, c.folder), c.check) << c.folder.toStdString();
        EXPECT_EQ(NewLibraryMessage(c.check), c.message);
    }
}

// Each label carries its prefix; the size has two decimals and the unit's word, mm or inch, while
// pixel sizes get no word.
TEST(MakeLibraryLabels, ShowNamePathCountAndSize) {
    TtileLibCfg cfg = DefaultTileLibCfg();
    AssignText(cfg.name, "Beer caps");
    cfg.Widthf = 26;
    cfg.Heightf = 26.5f;
    cfg.SizeUnit = TileUnitMillimetre;
    const LibraryLabels labels = MakeLibraryLabels(cfg, "/libs/Beer", 150);
    EXPECT_EQ(labels.name, "Tile Lib Name: Beer caps");
    EXPECT_EQ(labels.path, "Tile Lib path: /libs/Beer");
    EXPECT_EQ(labels.count, "Tile Count: 150");
    EXPECT_EQ(labels.size, "Tile Size: 26.00x26.50 mm");
    cfg.SizeUnit = TileUnitInch;
    cfg.Widthf = 1;
    cfg.Heightf = 0.5f;
    EXPECT_EQ(MakeLibraryLabels(cfg, "", 0).size, "Tile Size: 1.00x0.50 inch");
    cfg.SizeUnit = TileUnitPixel;
    cfg.Widthf = 400;
    cfg.Heightf = 300;
    EXPECT_EQ(MakeLibraryLabels(cfg, "", 0).size, "Tile Size: 400.00x300.00");
}

// Indexes count from zero and are shown from one, right-aligned in three places and followed by
// four spaces; 1000 is four digits and simply widens the field.
TEST(TileListText, NumberFromOneInThreePlaces) {
    EXPECT_EQ(TileListText(0, "cap.jpg"), "  1:    cap.jpg");
    EXPECT_EQ(TileListText(41, "b.png"), " 42:    b.png");
    EXPECT_EQ(TileListText(999, "c"), "1000:    c");
}

// The stocked line adds four spaces and the owned count after the name; a million is printed with
// no grouping.
TEST(TileListText, WithAStockTheCapsOwnedFollowTheName) {
    EXPECT_EQ(StockedTileListText(0, "cap.jpg", 0), "  1:    cap.jpg    owned: 0");
    EXPECT_EQ(StockedTileListText(41, "b.png", 1000000), " 42:    b.png    owned: 1000000");
}

// The blue 64 x 32 photograph goes into a 32 x 32 square: the top row is white while blue shows
// further down, so a wide picture keeps its proportions and is not stretched over the square.
TEST(TileThumbnail, FitsOnWhite) {
    const QImage wide = phototest::Photo(64, 32, 0xFF0000FF);
    const QImage thumbnail = TileThumbnail(wide);
    ASSERT_EQ(thumbnail.size(), QSize(32, 32));
    EXPECT_EQ(thumbnail.pixel(16, 1), 0xFFFFFFFF);
    EXPECT_EQ(qBlue(thumbnail.pixel(28, 14)), 255);
}

// Worked cases: 25.4 mm at 100 dpi is exactly one inch, 100 pixels; 2.25 inches at 150 dpi is
// 337.5, cut to 337; 0.999 inch at 300 dpi is 299.7, cut to 299, so the result is truncated, not
// rounded.
TEST(SampleImageSize, ConvertsMillimetresAndInchesAtTheResolution) {
    struct Case {
        double width, height;
        std::int32_t unit;
        double dpi;
        std::int32_t widthPx, heightPx;
    };
    const Case cases[] = {
        {25.4, 12.7, TileUnitMillimetre, 100, 100, 50}, // 99 and 49 with the lengths as floats
        {1, 0.5, TileUnitInch, 200, 200, 100},
        {1.5, 2.25, TileUnitInch, 150, 225, 337}, // 337.5 cut
        {0.999, 1, TileUnitInch, 300, 299, 300},
        {40.7, 30.2, TileUnitPixel, 600, 40, 30}, // pixels ignore the resolution
    };
    for (const Case& c : cases) {
        const TileSizeSettings size = SampleImageSize(c.width, c.height, c.unit, c.dpi);
        EXPECT_EQ(size.widthPx, c.widthPx) << c.width << " unit " << c.unit << " at " << c.dpi;
        EXPECT_EQ(size.heightPx, c.heightPx) << c.height << " unit " << c.unit << " at " << c.dpi;
        // The entered lengths and resolution are stored as floats, hence the float comparisons.
        EXPECT_FLOAT_EQ(size.Widthf, float(c.width));
        EXPECT_FLOAT_EQ(size.Heightf, float(c.height));
        EXPECT_EQ(size.SizeUnit, c.unit);
        EXPECT_FLOAT_EQ(size.DPI, float(c.dpi));
    }
}

// Words match whatever their case ("MM", "Pixel"); a word with no unit, such as cm, gives a false
// result.
TEST(SampleImageSize, UnitsByTheirWords) {
    EXPECT_EQ(TileUnitFromWord("MM"), TileUnitMillimetre);
    EXPECT_EQ(TileUnitFromWord("inch"), TileUnitInch);
    EXPECT_EQ(TileUnitFromWord("Pixel"), TileUnitPixel);
    EXPECT_FALSE(TileUnitFromWord("cm"));
}

// 400 pixels at 600 dpi still passes, while 401 pixels wide, a zero height and 601 dpi are
// refused; 0.1 mm at 100 dpi is 0.39 pixels, cut to 0 x 0, which is an empty picture.
TEST(TileSizeProblem, RefusesSizesOutsideTheWindowsRangesAndEmptyPictures) {
    EXPECT_FALSE(TileSizeProblem(SampleImageSize(40, 40, TileUnitMillimetre, 200)));
    EXPECT_FALSE(TileSizeProblem(SampleImageSize(400, 400, TileUnitPixel, 600)));
    struct Case {
        TileSizeSettings size;
        const char* mentions;
    };
    const Case cases[] = {
        {SampleImageSize(401, 40, TileUnitPixel, 200), "Width"},
        {SampleImageSize(40, 0, TileUnitPixel, 200), "Height"},
        {SampleImageSize(40, 40, TileUnitMillimetre, 601), "Sample Image DPI"},
        {SampleImageSize(0.1, 0.1, TileUnitMillimetre, 100), "0 x 0 pixels"},
    };
    for (const Case& c : cases) {
        const auto problem = TileSizeProblem(c.size);
        ASSERT_TRUE(problem) << c.mentions;
        // Only a key word of each message is checked, not its full wording.
        EXPECT_TRUE(problem->contains(QLatin1String(c.mentions))) << problem->toStdString();
    }
}

// A file skipped because its name is already a tile gives no report at all. Otherwise each
// unreadable file gets its own line, all files without a cap share one line joined by commas, and
// the refused files end the report with the full-library text for their count.
TEST(AddedPhotosReport, NamesWhatWasLeftOutAndNothingWhenAllWentIn) {
    AddImgResult all;
    all.skipped = {"/photos/a.jpg"}; // a tile of that name is there: nothing to tell
    EXPECT_TRUE(AddedPhotosReport(all, 5).isEmpty());

    AddImgResult some;
    some.unreadable = {"broken.jpg", "empty.png"};
    some.capNotFound = {"table.jpg", "blur.jpg"};
    some.refused = {"/p/x.jpg", "/p/y.jpg", "/p/z.jpg"};
    const QStringList lines = AddedPhotosReport(some, MaxAddedTiles).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "broken.jpg cannot be read as a picture: not added.");
    EXPECT_EQ(lines[1], "empty.png cannot be read as a picture: not added.");
    EXPECT_EQ(lines[2], "No cap found in table.jpg, blur.jpg: added whole.");
    EXPECT_EQ(lines[3], LibraryFullText(3, MaxAddedTiles));
}

// Whatever the tile count, even above MaxAddedTiles, the text states the real count and the number
// to get below, never an "at most" limit.
TEST(AddedPhotosReport, TheFullLibraryTextStatesTheTilesAndTheRealLimit) {
    for (const int tiles : {MaxAddedTiles, 2500, TileLibCapacity}) {
        const QString text = LibraryFullText(3, tiles);
        EXPECT_TRUE(text.contains(QStringLiteral("The library has %1 tiles").arg(tiles)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("fewer than %1").arg(MaxAddedTiles)));
        EXPECT_TRUE(text.contains(QLatin1String("3 photographs were not added")));
        EXPECT_FALSE(text.contains(QLatin1String("at most"))) << "no limit a library can pass";
    }
}

// Repeats are found ignoring case ("Beer caps" and "BEER CAPS"); repeated names get the last
// folder name in brackets, and when even that repeats, the whole path with native separators.
// Unique names stay bare and empty lists give an empty result.
TEST(LibraryListTexts, NamesThatRepeatShowTheirFolder) {
    struct Case {
        QStringList names;
        QStringList paths;
        QStringList texts;
    };
    const Case cases[] = {
        {{"Beer caps", "Wine"}, {"/a/BeerCaps", "/a/Wine"}, {"Beer caps", "Wine"}},
        {{"Beer caps", "Wine", "Beer caps"},
         {"/a/BeerCaps", "/a/Wine", "/b/BeerCaps2"},
         {"Beer caps (BeerCaps)", "Wine", "Beer caps (BeerCaps2)"}},
        {{"Beer caps", "BEER CAPS"}, {"/a/One", "/b/Two"}, {"Beer caps (One)", "BEER CAPS (Two)"}},
        {{"Beer caps", "Beer caps"},
         {"/a/BeerCaps", "/b/BeerCaps"},
         {"Beer caps (" + QDir::toNativeSeparators("/a/BeerCaps") + ")",
          "Beer caps (" + QDir::toNativeSeparators("/b/BeerCaps") + ")"}},
        {{}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryListTexts(c.names, c.paths), c.texts) << c.names.join(", ").toStdString();
}

// The cases run in order: the Pictures folder is made only in the last one, so the first finds it
// missing and falls back to home, as does an unset folder.
TEST(SamplePhotoFolder, PicturesWhenTheyExistElseHome) {
    QTemporaryDir home;
    const QString pictures = home.filePath("Pictures");
    struct Case {
        QString pictures;
        bool made;
        QString folder;
    };
    const Case cases[] = {{pictures, false, home.path()},
                          {QString(), false, home.path()},
                          {pictures, true, pictures}};
    for (const Case& c : cases) {
        if (c.made) {
            ASSERT_TRUE(QDir().mkpath(c.pictures));
        }
        EXPECT_EQ(SamplePhotoFolder(c.pictures, home.path()), c.folder) << c.pictures.toStdString();
    }
}
