/*
 * Checks that AddImgFiles gives the same library as adding the same files one at a time the way
 * the library editor does. Twin libraries of equal tile size take the same list of photographs;
 * afterwards their item bytes and every file under their folders are compared. The cases cover
 * names picked twice, a broken file, the MaxAddedTiles limit and the lists of skipped and refused
 * files.
 */
#include "PhotoTestSupport.h"

#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace phototest;

namespace {

// Every file under folder by its path relative to it, with its bytes.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
    // The data file and preview.jpg are left out, so only the tiles' files are compared; keys are
    // relative paths so the two folders compare directly.
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName() != "imagelib.dat" &&
            QFileInfo(path).fileName() != "preview.jpg")
            files[QDir(folder).relativeFilePath(path)] = ReadBytes(path);
    }
    return files;
}

bool SameTiles(const TTilelib& a, const TTilelib& b) {
    // Slot Count included: a failed add leaves its name there.
    const int slotCount = std::max(a.Count, b.Count) + 1;
    // The items are compared as raw bytes, one slot past the larger count.
    return a.Count == b.Count &&
           std::memcmp(a.items, b.items, sizeof(TTileItem) * static_cast<std::size_t>(slotCount)) ==
               0;
}

// Two libraries of the same size: one fed file by file, the other with the batch.
struct TwinLibraries {
    LibraryFolders one, batch;
    TTilelib oneLib, batchLib;
    QStringList photos; // in `one`'s photos folder

    TwinLibraries() {
        CreateLibrary(oneLib, one, 48, 36);
        CreateLibrary(batchLib, batch, 48, 36);
    }

    // Photographs are saved in the first twin's folder only; both libraries read the same files.
    QString Add(const QString& name, const QImage& picture) {
        photos.append(SavePhoto(one.photos, name, picture));
        return photos.back();
    }

    // What the library editor does for every picked file.
    AddImgResult AddOneByOne() {
        AddImgResult outcome;
        for (const QString& photo : photos) {
            // Names already tiles are passed over, a failure ends the run with its own result, and
            // a full library is noted while the remaining files are still tried.
            if (oneLib.ImgFileExists(QFileInfo(photo).fileName())) continue;
            AddImgResult added = oneLib.AddImgFile2(photo);
            if (added.status == AddStatus::Failed) return added;
            if (added.status == AddStatus::LibraryFull) outcome.status = AddStatus::LibraryFull;
        }
        return outcome;
    }
};

// Each index gets its own colour, so no two photographs are alike.
QRgb ColourOf(int i) {
    return qRgb((i * 53) % 256, (i * 97 + 40) % 256, (i * 31 + 90) % 256);
}

// 37 photographs of growing sizes, a third of them JPEG, plus two repeats, one of a tile already
// added and one picked again before being added; both repeats are passed over, leaving 37 tiles.
// Progress must rise at each call and end at 100.
TEST(AddImgFiles, EqualsAddingOneByOne) {
    TwinLibraries twins;
    for (int i = 0; i < 37; ++i)
        twins.Add(QString("cap%1.%2").arg(i).arg(i % 3 == 0 ? "jpg" : "png"),
                  Photo(90 + i, 70 + 2 * i, ColourOf(i)));
    twins.photos.append(twins.photos[5]);     // a name that is a tile by then
    twins.photos.insert(3, twins.photos[20]); // a name picked twice before it is a tile

    int lastPercent = -1;
    bool rising = true;
    const AddImgResult batch =
        twins.batchLib.AddImgFiles(twins.photos, Progress([&](int percent, const QString&) {
                                       rising = rising && percent > lastPercent;
                                       lastPercent = percent;
                                   }));
    const AddImgResult single = twins.AddOneByOne();
    ASSERT_EQ(batch.status, AddStatus::Added) << batch.message.toStdString();
    ASSERT_EQ(single.status, AddStatus::Added) << single.message.toStdString();
    EXPECT_EQ(twins.batchLib.Count, 37);
    EXPECT_TRUE(SameTiles(twins.batchLib, twins.oneLib));
    EXPECT_EQ(FilesUnder(twins.batch.library), FilesUnder(twins.one.library));
    EXPECT_TRUE(rising);
    EXPECT_EQ(lastPercent, 100);
}

// The unreadable file sits at index 7, so both libraries keep the seven tiles before it and stop
// with the same message.
TEST(AddImgFiles, StopsAtTheFirstFailureLikeOneByOne) {
    TwinLibraries twins;
    for (int i = 0; i < 20; ++i) twins.Add(QString("cap%1.png").arg(i), Photo(50, 50, ColourOf(i)));
    twins.photos.insert(7, WriteBytes(twins.one.photos, "broken.png", "no picture"));

    const AddImgResult batch = twins.batchLib.AddImgFiles(twins.photos);
    const AddImgResult single = twins.AddOneByOne();
    EXPECT_EQ(batch.status, AddStatus::Failed);
    EXPECT_EQ(batch.message, single.message);
    EXPECT_TRUE(batch.message.contains("broken.png"));
    EXPECT_EQ(twins.batchLib.Count, 7);
    EXPECT_TRUE(SameTiles(twins.batchLib, twins.oneLib));
    EXPECT_EQ(FilesUnder(twins.batch.library), FilesUnder(twins.one.library))
        << "files after the failure are not copied";
}

// Three places are left below the limit: cap0, cap1 and cap2 fill them, the repeat of cap0 in
// between takes none, and the remaining files are refused.
TEST(AddImgFiles, RefusesWhatGoesBeyondTheLimit) {
    TwinLibraries twins;
    twins.oneLib.Count = twins.batchLib.Count = MaxAddedTiles - 3;
    for (int i = 0; i < 6; ++i) twins.Add(QString("cap%1.png").arg(i), Photo(40, 40, ColourOf(i)));
    twins.photos.insert(1, twins.photos[0]); // skipped as a tile by then, not counted

    const AddImgResult batch = twins.batchLib.AddImgFiles(twins.photos);
    const AddImgResult single = twins.AddOneByOne();
    EXPECT_EQ(batch.status, AddStatus::LibraryFull);
    EXPECT_EQ(single.status, AddStatus::LibraryFull);
    EXPECT_EQ(twins.batchLib.Count, MaxAddedTiles);
    EXPECT_EQ(twins.batchLib.itemName(MaxAddedTiles - 1), "cap2.png");
    EXPECT_TRUE(SameTiles(twins.batchLib, twins.oneLib));
    EXPECT_EQ(FilesUnder(twins.batch.library), FilesUnder(twins.one.library));
}

// Twenty places are left. The repeat at index 3 is skipped, so indexes 0 to 20 without it make the
// twenty tiles; the repeat at index 25 is still listed as skipped although the library is full,
// and the files at 21 to 24 and from 26 on are refused.
TEST(AddImgFiles, ListsTheSkippedAndTheRefusedFiles) {
    TwinLibraries twins;
    twins.batchLib.Count = MaxAddedTiles - 20;
    for (int i = 0; i < 30; ++i) twins.Add(QString("cap%1.png").arg(i), Photo(40, 40, ColourOf(i)));
    twins.photos.insert(3, twins.photos[1]);  // a tile by then
    twins.photos.insert(25, twins.photos[0]); // in the second batch

    const AddImgResult batch = twins.batchLib.AddImgFiles(twins.photos);
    EXPECT_EQ(batch.status, AddStatus::LibraryFull);
    EXPECT_EQ(batch.skipped, QStringList({twins.photos[1], twins.photos[0]}));
    EXPECT_EQ(batch.refused, twins.photos.mid(21, 4) + twins.photos.mid(26));
    EXPECT_EQ(twins.batchLib.Count, MaxAddedTiles);
}

// Three tiles, a repeat of the first and then a broken file: the skipped repeat is still listed
// although the run ends in failure, and the broken file goes into the message, not the unreadable
// list.
TEST(AddImgFiles, StoppingAtAFailureStillListsTheSkippedFiles) {
    TwinLibraries twins;
    for (int i = 0; i < 3; ++i) twins.Add(QString("cap%1.png").arg(i), Photo(50, 50, ColourOf(i)));
    twins.photos.append(twins.photos[0]);
    twins.photos.append(WriteBytes(twins.one.photos, "broken.png", "no picture"));
    const AddImgResult batch = twins.batchLib.AddImgFiles(twins.photos);
    EXPECT_EQ(batch.status, AddStatus::Failed);
    EXPECT_EQ(batch.skipped, QStringList{twins.photos[0]});
    EXPECT_TRUE(batch.message.contains("broken.png")) << batch.message.toStdString();
    EXPECT_TRUE(batch.unreadable.isEmpty()) << "stopping, the failure is the message";
}

} // namespace
