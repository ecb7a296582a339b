// The preview sheet that the library browser shows.
#include "tilelib/TileLib.h"

#include "color/BitmapOps.h"
#include "color/PictureIo.h"
#include "tilelib/ReadyPicture.h"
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
    // A tile without a picture file leaves its square white; so does one whose picture cannot be
    // read, which the warning names.
    std::array<QImage, SheetTiles> squares;
    std::array<QString, SheetTiles> problems;
    const int shown = std::min(usedSlots(), SheetTiles);
#pragma omp parallel for schedule(dynamic)
    for (int id = 0; id < shown; ++id) {
        if (itemName(id).isEmpty() || !QFileInfo(GetFullName(id)).isFile()) continue;
        QImage picture;
        if (IoResult read = ReadReadyPicture(*this, id, picture); read)
            FitBitmapCentered(picture, squares[id], SquareSide, SquareSide, SheetWhite);
        else
            problems[id] = read.message;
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

    IoResult written = WritePictureFile(sheet, LibPreviewFile(rootFolder()), "JPG");
    const auto isProblem = [](const QString& text) { return !text.isEmpty(); };
    const auto end = problems.begin() + shown;
    const auto first = std::find_if(problems.begin(), end, isProblem);
    if (!written || first == end) return written;
    return IoResult::warning(QStringLiteral("%1 of the preview's tiles are left white. %2")
                                 .arg(std::count_if(first, end, isProblem))
                                 .arg(*first));
}
