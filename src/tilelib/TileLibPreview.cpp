// The preview sheet that the library browser shows.
#include "tilelib/TileLib.h"

#include "color/BitmapOps.h"
#include "color/PictureIo.h"
#include "tilelib/TileLibFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

constexpr int SheetSide = 1000;
constexpr int SheetColumns = 10;
constexpr int SquarePitch = 100; // one tile per 100 x 100 field
constexpr int SquareMargin = 5;
constexpr int SquareSide = 90;
constexpr TAlphaColor SheetWhite = 0xFFFFFFFF;
constexpr int SheetTiles = SheetColumns * SheetColumns;

} // namespace

IoResult TTilelib::BuildPreview() const {
    // The squares are made on all cores; each reads only its own tile's picture.
    std::array<QImage, SheetTiles> squares;
    const int shown = std::min(usedSlots(), SheetTiles);
#pragma omp parallel for schedule(dynamic)
    for (int id = 0; id < shown; ++id) {
        const QString file = GetFullName(id);
        if (!QFileInfo(file).isFile()) continue;
        const DecodedPicture picture = ReadPictureFile(file);
        if (!picture.image.isNull())
            FitBitmapCentered(picture.image, squares[id], SquareSide, SquareSide, SheetWhite);
    }

    QImage sheet(SheetSide, SheetSide, QImage::Format_RGB32);
    sheet.fill(SheetWhite);
    {
        QPainter canvas(&sheet);
        for (int id = 0; id < shown; ++id)
            if (!squares[id].isNull())
                canvas.drawImage(QPoint(SquarePitch * (id % SheetColumns) + SquareMargin,
                                        SquarePitch * (id / SheetColumns) + SquareMargin),
                                 squares[id]);
    }

    return WritePictureFile(sheet, LibPreviewFile(rootFolder()), "JPG");
}
