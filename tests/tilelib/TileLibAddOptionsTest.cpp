/*
 * Tests two options of TTilelib::AddImgFiles. skipUnreadable makes a run go on past photographs
 * that cannot be read and list them by file name. findCap centres the cap found in each photograph
 * within its tile, and lists photographs where none is found. Each test builds a fresh library in
 * temporary folders with CreateLibrary, saves test photographs into its photos folder, then checks
 * the returned AddImgResult together with the tiles that were made.
 */
#include "CapPhotoFixture.h"
#include "PhotoTestSupport.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <memory>

using namespace phototest;

TEST(AddImgFilesSkippingUnreadable, ListsTheUnreadableAndAddsTheOthers) {
    LibraryFolders folders;
    auto lib = std::make_unique<TTilelib>();
    CreateLibrary(*lib, folders, 40, 30);
    // The list puts a file of text bytes and a path that was never written between two good
    // photographs, so both kinds of unreadable input are met in the middle of a run.
    const QStringList files = {SavePhoto(folders.photos, "one.png", Photo(80, 60, 0xFFFF0000)),
                               WriteBytes(folders.photos, "broken.png", "no picture at all"),
                               folders.photos + "/missing.jpg",
                               SavePhoto(folders.photos, "two.png", Photo(80, 60, 0xFF00FF00))};

    AddImgOptions skipping;
    skipping.skipUnreadable = true;
    const AddImgResult added = lib->AddImgFiles(files, {}, skipping);
    EXPECT_EQ(added.status, AddStatus::Added) << added.message.toStdString();
    // Unreadable files are reported by bare file name, not full path, in the order they were
    // given.
    EXPECT_EQ(added.unreadable, QStringList({"broken.png", "missing.jpg"}));
    ASSERT_EQ(lib->Count, 2);
    EXPECT_EQ(lib->itemName(0), "one.png");
    EXPECT_EQ(lib->itemName(1), "two.png");
    // A skipped file leaves no copy in the library's source folder.
    EXPECT_FALSE(QFileInfo::exists(folders.library + "/source/broken.png"));

    // Without the option the first unreadable photograph stops the run.
    auto strict = std::make_unique<TTilelib>();
    LibraryFolders other;
    // The strict run uses its own folders so that it starts from an empty library.
    CreateLibrary(*strict, other, 40, 30);
    const AddImgResult stopped = strict->AddImgFiles(files);
    EXPECT_EQ(stopped.status, AddStatus::Failed);
    // "one.png" is added before "broken.png" stops the run, so the failure does not undo earlier
    // additions and Count stays at 1.
    EXPECT_EQ(strict->Count, 1);
}

TEST(AddImgFilesFindingTheCap, CentresEachCapInItsTile) {
    LibraryFolders folders;
    auto lib = std::make_unique<TTilelib>();
    CreateLibrary(*lib, folders, 120, 120);
    const std::vector<CapDesign> designs = capfixture::PackagedCapDesigns();
    // A fixed seed makes the shifted cap photographs the same on every run.
    SplitMix64 random(99);
    QStringList files;
    // designs[i * 37] picks designs 0, 37, 74, 111, 148 and 185, so at least 186 packaged designs
    // are needed.
    for (int i = 0; i < 6; ++i)
        files.append(SavePhoto(folders.photos, QString("cap%1.png").arg(i),
                               capfixture::ShiftedCapPhoto(designs[i * 37], 480, random).photo));
    // A plain table has no cap to find.
    QImage table(300, 200, QImage::Format_RGB32);
    table.fill(QColor(150, 120, 90));
    files.append(SavePhoto(folders.photos, "table.png", table));

    AddImgOptions findingCaps;
    findingCaps.findCap = true;
    const AddImgResult added = lib->AddImgFiles(files, {}, findingCaps);
    ASSERT_EQ(added.status, AddStatus::Added) << added.message.toStdString();
    // The table is still added as a tile (Count 7) but is named in capNotFound.
    EXPECT_EQ(added.capNotFound, QStringList{"table.png"});
    ASSERT_EQ(lib->Count, 7);
    // In every tile the cap now sits in the middle and fills it as a packaged photograph does.
    for (int i = 0; i < 6; ++i) {
        const QImage ready(lib->GetFullName(i));
        const std::optional<CapCircle> cap = FindCapCircle(ready);
        ASSERT_TRUE(cap) << i;
        // The tolerance is 0.03 * 120 = 3.6 pixels from the centre (60, 60), and the radius must
        // lie within 3.6 of 0.96 * 60 = 57.6.
        EXPECT_LT(QLineF(cap->centre, QPointF(60, 60)).length(), 0.03 * 120) << i;
        EXPECT_NEAR(cap->radius, 0.96 * 60, 0.03 * 120) << i;
    }
    // A photograph without a cap still becomes a tile of the library's 120 x 120 size.
    EXPECT_EQ(QImage(lib->GetFullName(6)).size(), QSize(120, 120));
}
