/*
 * Checks the pictures packaged as resources. Each one loads at its expected size, and the random
 * first-picture pick over many seeds yields exactly the packaged resource paths and nothing else.
 */
#include "app/startup/FirstPicture.h"

#include "engine/Random.h"
#include "resources/PackagedResources.h"

#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(FirstPicture, ThePackagedPicturesLoad) {
    // Resources must be registered before a resource path can load. The sizes table is indexed
    // from picture 1.
    RegisterPackagedResources();
    const QSize sizes[] = {{512, 512}, {600, 400}, {451, 300}};
    for (int n = 1; n <= PackagedResource::PictureCount; ++n) {
        const QImage picture(PackagedResource::Picture(n));
        EXPECT_EQ(picture.size(), sizes[n - 1]) << n;
    }
}

TEST(FirstPicture, EveryPackagedPictureIsDrawnAndNothingElse) {
    QSet<QString> drawn;
    // Each seed makes the draw repeatable, and over 200 seeds the test expects every picture to
    // come up.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        SeedRandom(seed);
        drawn.insert(RandomPackagedPicture());
    }
    EXPECT_EQ(drawn, (QSet<QString>{":/pngimage_1", ":/pngimage_2", ":/pngimage_3"}));
}

} // namespace
