/*
 * Renders the tile count list as JPEG pictures of up to 50 rows each. WriteTileListImages counts
 * tile use once, then for each block checks for cancellation, reports progress, draws the block
 * with DrawTileListImage and saves it under TileListImageName. Each row shows a thumbnail at the
 * left. In a GUI application it also shows a text line with the tile's ID, count, optional stock
 * figures and file name.
 */
#include "output/assembly/TileListImages.h"

#include "output/PictureFile.h"
#include "output/assembly/TileCount.h"
#include "output/assembly/TileThumbnail.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

// Text starts well right of the 32-pixel thumbnail, and the text rectangle keeps the same 64-pixel
// margin at the right, leaving 384 pixels for text.
constexpr int TextLeft = 64;
constexpr int TextPixels = 12;

QString rowText(int tile, int count, const QString& fileName, std::optional<StockFigures> stock) {
    const QString figures =
        stock ? QStringLiteral(" Owned%1 Missing%2").arg(stock->owned).arg(stock->missing)
              : QString();
    // Tile 7, count 3, owned 5 and missing 0 give "ID:7 Count3 Owned5 Missing0 File:name"; without
    // a stock the figures part is empty.
    return QStringLiteral("ID:%1 Count%2%3 File:%4").arg(tile).arg(count).arg(figures, fileName);
}

} // namespace

int TileListImageCount(const TTilelib& library) {
    // Ceiling division: 120 used slots give (120 + 49) / 50 = 3 pictures, and 0 slots give none.
    return (library.usedSlots() + TileListBlockRows - 1) / TileListBlockRows;
}

QString TileListImageName(const QString& chosenFile, int block) {
    return chosenFile + QString::number(block) + QStringLiteral(".jpg");
}

IoResult DrawTileListImage(const TTilelib& library, std::span<const int> counts, int block,
                           QImage& picture, const TileStock* stock) {
    const int first = block * TileListBlockRows;
    // The last block is cut at usedSlots, so block 2 of 120 slots covers tiles 100 to 119.
    const int last = std::min<int>(first + TileListBlockRows, library.usedSlots());
    const int rows = std::max(0, last - first);
    picture =
        QImage(TileListImageWidth, std::max(1, rows) * TileListRowHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    // Text needs the fonts of a GUI application; without one the rows show their thumbnails only.
    const bool writeText = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (writeText) {
        QFont font = canvas.font();
        font.setPixelSize(TextPixels);
        canvas.setFont(font);
    }
    canvas.setPen(Qt::black);
    for (int t = first; t < last; ++t) {
        const int top = (t - first) * TileListRowHeight;
        QImage thumbnail;
        if (IoResult made = TileThumbnail(library, t, TileListRowHeight, 0xFFFFFFFF, thumbnail);
            !made)
            return made;
        canvas.drawImage(0, top, thumbnail);
        // A counts span shorter than the library gives count 0 for the tiles it lacks.
        const int count = t < static_cast<int>(counts.size()) ? counts[t] : 0;
        if (writeText)
            canvas.drawText(
                QRectF(TextLeft, top, TileListImageWidth - 2 * TextLeft, TileListRowHeight),
                Qt::AlignLeft | Qt::AlignVCenter,
                rowText(t, count, library.itemName(t), TileStockFigures(stock, {t, count})));
    }
    return {};
}

IoResult WriteTileListImages(const TMosaicProject& project, const TTilelib& library,
                             const QString& chosenFile, const Progress& progress,
                             const TileStock* stock) {
    const std::vector<int> counts = CountTileUse(project, library);
    const int blocks = TileListImageCount(library);
    for (int k = 0; k < blocks; ++k) {
        if (progress.cancelled()) return IoResult::cancel();
        const QString file = TileListImageName(chosenFile, k);
        // Reported before drawing, so the values run from 0 to below 100 and the final report(100)
        // marks the end.
        progress.report(k * 100 / blocks, file);
        QImage picture;
        if (IoResult drawn = DrawTileListImage(library, counts, k, picture, stock); !drawn)
            return drawn;
        if (IoResult saved = SaveMosaicPicture(picture, file); !saved) return saved;
    }
    progress.report(100);
    return {};
}
