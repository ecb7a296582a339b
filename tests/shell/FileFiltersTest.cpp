/*
 * Checks how filter texts become Qt dialog filter strings, and how the chosen filter supplies a
 * missing extension.
 */
#include "app/shell/FileFilters.h"

#include <gtest/gtest.h>

TEST(FileFilters, PairsBecomeQtFilters) {
    EXPECT_EQ(DialogFilters(DialogTexts::PictureFilter),
              QStringList({"JPG (*.jpg)", "Bitmap (*.bmp)", "PNG (*.png)"}));
    EXPECT_EQ(DialogFilters(DialogTexts::ProjectFilter), QStringList{"Mosaic Project (*.prj)"});
    EXPECT_EQ(DialogFilters(DialogTexts::OverviewFilter),
              QStringList({"jpg (*.jpg)", "bmp (*.bmp)", "png (*.png)"}));
}

TEST(FileFilters, ANameWithoutExtensionGetsTheChosenFiltersOne) {
    struct Case {
        const char* name;
        const char* filter;
        const char* defaultExtension;
        const char* expected;
    };
    // The extension comes from the chosen filter, or else from defaultExtension with any leading
    // "*." removed. A name that already has an extension, uppercase too, is left alone. A dot in a
    // folder name does not count as an extension, and an empty name stays empty.
    const Case cases[] = {
        {"/p/Untitled", "PNG (*.png)", "jpg", "/p/Untitled.png"},
        {"/p/Untitled", "Bitmap (*.bmp)", "jpg", "/p/Untitled.bmp"},
        {"/p/Untitled", "", "jpg", "/p/Untitled.jpg"},
        {"/p/Untitled", "", "*.jpg", "/p/Untitled.jpg"},
        {"/p/mosaic.BMP", "JPG (*.jpg)", "jpg", "/p/mosaic.BMP"},
        {"/p.d/mosaic", "JPG (*.jpg)", "jpg", "/p.d/mosaic.jpg"},
        {"", "JPG (*.jpg)", "jpg", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithDefaultExtension(c.name, c.filter, c.defaultExtension), c.expected)
            << c.name << " " << c.filter;
}
