// Saving the drawn picture: the format follows the extension.

#include "OutputFixtures.h"

#include "output/PictureFile.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* fileName;
    // Read from the file's content, not from its name.
    const char* format; // what a reader finds in the file
};

class SavePicture : public ::testing::TestWithParam<FormatCase> {};

// Saves a solid picture, then reads the format from the file's bytes, so the test checks the real
// encoding and not the name.
TEST_P(SavePicture, ExtensionChoosesTheFormat) {
    const FormatCase c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QString::fromLatin1(c.fileName));
    const QImage picture = Solid(30, 20, QColor(30, 140, 220));
    const IoResult r = SaveMosaicPicture(picture, file);
    ASSERT_TRUE(r) << r.message.toStdString();

    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format().toStdString(), c.format);
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), picture.size());
    // A tolerance of 4 allows for JPEG's lossy coding.
    EXPECT_COLOR_NEAR(PixelAt(back, 15, 10), QColor(30, 140, 220), 4);
}

// The extension is matched without regard to case, as .JPEG and .Png show.
INSTANTIATE_TEST_SUITE_P(Cases, SavePicture,
                         ::testing::Values(FormatCase{"mosaic.jpg", "jpeg"},
                                           FormatCase{"mosaic.JPEG", "jpeg"},
                                           FormatCase{"mosaic.bmp", "bmp"},
                                           FormatCase{"mosaic.Png", "png"}));

TEST(SavePicture, UnknownExtensionIsRefusedAndWritesNothing) {
    QTemporaryDir dir;
    // An unsupported extension, no extension at all, and a .jpg that is not the last extension are
    // all refused.
    for (const char* name : {"mosaic.gif", "mosaic", "mosaic.jpg.txt"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        const IoResult r = SaveMosaicPicture(Solid(4, 4, Qt::red), file);
        EXPECT_FALSE(r) << name;
        EXPECT_TRUE(r.message.contains(QStringLiteral(".jpg, .bmp or .png"))) << name;
        // A refused name leaves no file behind.
        EXPECT_FALSE(QFile::exists(file)) << name;
    }
}

TEST(SavePicture, UnwritablePlaceFailsWithAMessageAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const IoResult missingFolder =
        SaveMosaicPicture(Solid(4, 4, Qt::red), dir.filePath(QStringLiteral("no/such/a.png")));
    EXPECT_FALSE(missingFolder);
    // A missing folder fails, and the message names the file.
    EXPECT_TRUE(missingFolder.message.contains(QStringLiteral("a.png")));

    const QString file = dir.filePath(QStringLiteral("old.png"));
    ASSERT_TRUE(SaveMosaicPicture(Solid(4, 4, Qt::red), file));
    // Saving an empty image over an existing file fails, and the old 4 x 4 picture stays.
    EXPECT_FALSE(SaveMosaicPicture(QImage(), file));
    EXPECT_EQ(QImage(file).size(), QSize(4, 4));
}

} // namespace
