/*
 * Checks the plain helpers behind the main window: the title, the folder to show, the project file
 * taken from a drop, parsing the tile-number height and where a click on a cell goes.
 */
#include "app/shell/MainWindowState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// "[*]" is the place where Qt shows the window-modified mark. With no project it follows the
// program name; otherwise it follows the last folder name of the path.
TEST(MainWindowState, TheTitleNamesTheProjectFolderAndHasThePlaceOfTheModifiedMark) {
    EXPECT_EQ(MainWindowTitle(""), "Verlanto Standard V20.2[*]");
    EXPECT_EQ(MainWindowTitle("/home/u/Projects/Coffee2024-5-7-9-5-3"),
              "Coffee2024-5-7-9-5-3[*] - Verlanto Standard V20.2");
}

// An existing folder is shown as given. An empty path or a folder that is gone falls back to the
// user folder.
TEST(MainWindowState, ShowProjectFolderFallsBackToTheUserFolder) {
    QTemporaryDir dir;
    EXPECT_EQ(ProjectFolderToShow(dir.path(), "/user"), dir.path());
    EXPECT_EQ(ProjectFolderToShow("", "/user"), "/user");
    EXPECT_EQ(ProjectFolderToShow(dir.filePath("gone"), "/user"), "/user");
}

// Only local files count, and the .prj extension matches in any letter case. The first match in
// drop order wins, and otherwise the result is an empty string.
TEST(MainWindowState, ADropNamesTheFirstLocalProjectFile) {
    const QUrl picture = QUrl::fromLocalFile("/p/a.jpg");
    const QUrl project = QUrl::fromLocalFile("/p/x/Mosaic.Prj");
    const QUrl upper = QUrl::fromLocalFile("/p/y/OLD.PRJ");
    const QUrl remote("https://example.org/Mosaic.prj");
    EXPECT_EQ(DroppedProjectFile({picture, project, upper}), "/p/x/Mosaic.Prj");
    EXPECT_EQ(DroppedProjectFile({upper}), "/p/y/OLD.PRJ");
    EXPECT_EQ(DroppedProjectFile({remote, picture}), "");
    EXPECT_EQ(DroppedProjectFile({}), "");
}

// Spaces around the number are accepted. A fraction, letters or empty text give nullopt, and the
// error message quotes the text as it was typed.
TEST(MainWindowState, TheTileNumberHeightMustBeAWholeNumber) {
    EXPECT_EQ(ParseIdTextHeight("18"), 18);
    EXPECT_EQ(ParseIdTextHeight(" 24 "), 24);
    EXPECT_EQ(ParseIdTextHeight("12.5"), std::nullopt);
    EXPECT_EQ(ParseIdTextHeight("abc"), std::nullopt);
    EXPECT_EQ(ParseIdTextHeight(""), std::nullopt);
    EXPECT_EQ(IdTextHeightError("abc"), "'abc' is not a valid integer value");
}

TEST(MainWindowState, AClickGoesToThePickerThenThePen) {
    struct Case {
        CellHit hit;
        EditModes modes;
        CellClickTarget expected;
    };
    // A CellHit is {X, Y}: grid has both set, ring has Y at -1, and none has both at -1. In these
    // cases, a hit other than none goes to the picker whenever select is on. The pen takes the
    // click only when pen is on and the third mode value is not -1.
    const CellHit grid{3, 4}, ring{7, -1}, none{-1, -1};
    const Case cases[] = {
        {grid, {false, false, 2}, CellClickTarget::Nowhere},
        {grid, {true, false, -1}, CellClickTarget::Picker},
        {grid, {true, true, 2}, CellClickTarget::Picker},
        {ring, {false, true, 2}, CellClickTarget::Pen},
        {grid, {false, true, -1}, CellClickTarget::Nowhere},
        {none, {true, true, 2}, CellClickTarget::Nowhere},
        {none, {false, true, 2}, CellClickTarget::Nowhere},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RouteCellClick(c.hit, c.modes), c.expected)
            << c.hit.X << "," << c.hit.Y << " " << c.modes.select << c.modes.pen;
}
