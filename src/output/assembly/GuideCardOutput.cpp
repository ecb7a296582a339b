/*
 * Writes one JPEG guide card for each tile the mosaic uses. PosCard_Output rejects an empty
 * library or an unsaved project, then calls WriteGuideCards. WriteGuideCards makes the folder,
 * gathers each tile's grid places and draws every random pick serially in tile order. RunInOrder
 * then takes each card through prepare (thumbnail, drawing, encoding) and use (writing, counting,
 * progress, cancel). The GuideCardRun collects the first failure or cancel and the count written.
 */
#include "output/assembly/GuideCardOutput.h"

#include "base/MakeFolder.h"
#include "base/ShortText.h"
#include "output/OrderedWork.h"
#include "output/PictureFile.h"
#include "output/assembly/TileThumbnail.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A card made ready for writing: its JPEG bytes, or why it could not be made.
struct EncodedCard {
    // The encoded JPEG, meaningful only when result reports success.
    QByteArray bytes;
    IoResult result;
};

} // namespace

// index is zero-based: tile 4 of 10 reads "Progress 5/10".
QString GuideCardProgressText(int index, int count) {
    return QStringLiteral("Progress %1/%2").arg(index + 1).arg(count);
}

GuideCardRun WriteGuideCards(const TMosaicProject& project, const TTilelib& library,
                             const CardOverview& overview, const PosCardOptions& options,
                             const QString& cardFolder, const Progress& progress) {
    GuideCardRun run;
    run.folder = cardFolder;
    if (IoResult made = MakeFolder(cardFolder); !made) {
        run.result = made;
        return run;
    }
    // Every pick is drawn here, in tile order, so the cards do not depend on the threads.
    const int count = library.usedSlots();
    const std::vector<std::vector<QPointF>> places = GridPlacesByTile(project, library);
    std::vector<int> used;
    std::vector<std::vector<QPointF>> points;
    // used lists the tiles that get a card, and points holds their picks at the same positions, so
    // card k is tile used[k]; unused tiles get no card and consume no random draws.
    for (int i = 0; i < count; ++i) {
        const int useCount = library.items[i].UseCount;
        if (useCount <= 0) continue;
        used.push_back(i);
        points.push_back(
            PickIndicatorPoints(places[static_cast<std::size_t>(i)], useCount, overview, options));
    }

    const auto fileOf = [&](std::size_t k) {
        return QDir(cardFolder).filePath(GuideCardFileName(used[k]));
    };
    // A thumbnail failure skips drawing and encoding, and any failure travels in the card's result
    // to use.
    const auto prepare = [&](std::int64_t k) {
        EncodedCard card;
        QImage photo;
        card.result = TileThumbnail(library, used[static_cast<std::size_t>(k)],
                                    GuideCardPhotoArea.width(), GuideCardAreaBackground, photo);
        if (!card.result) return card;
        QImage picture;
        DrawGuideCard(picture, overview, photo, points[static_cast<std::size_t>(k)], options);
        card.result = EncodeMosaicPicture(picture, fileOf(static_cast<std::size_t>(k)), card.bytes);
        return card;
    };
    const auto use = [&](std::int64_t k, EncodedCard& card) {
        const auto at = static_cast<std::size_t>(k);
        // The percent follows the tile index, not the card number: tile 3 of 10 reports 30 even
        // when it is the first card.
        progress.report(used[at] * 100 / count, GuideCardProgressText(used[at], count));
        // A card that failed to prepare is never written, and its failure ends the run. written
        // counts only cards on disk, and cancel is checked after the write, so the card in hand is
        // kept.
        if (card.result) card.result = WritePictureBytes(card.bytes, fileOf(at));
        if (!card.result) {
            run.result = card.result;
            return false;
        }
        ++run.written;
        if (progress.cancelled()) {
            run.result = IoResult::cancel();
            return false;
        }
        return true;
    };
    RunInOrder<EncodedCard>(static_cast<std::int64_t>(used.size()), 0, prepare, use);
    // Only a run without failure or cancel reports 100 with "Progress count/count".
    if (run.result) progress.report(100, GuideCardProgressText(count - 1, count));
    return run;
}

bool GuideCardProjectSaved(const TMosaicProject& project) {
    const QString projectFolder = ToQString(project.cfg.RootPath);
    // An empty RootPath counts as unsaved without touching the disk.
    return !projectFolder.isEmpty() && QFileInfo(projectFolder).isDir();
}

GuideCardRun PosCard_Output(const TMosaicProject& project, const TTilelib& library,
                            const CardOverview& overview, const PosCardOptions& options,
                            const Progress& progress) {
    // An empty library gives a default run: a successful result, no cards and no folder.
    if (library.usedSlots() <= 0) return {};
    if (!GuideCardProjectSaved(project)) {
        GuideCardRun run;
        run.notSaved = true;
        run.result = IoResult::failure(GuideCardUnsavedMessage);
        return run;
    }
    return WriteGuideCards(project, library, overview, options,
                           GuideCardFolder(ToQString(project.cfg.RootPath)), progress);
}
