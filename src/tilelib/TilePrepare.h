#pragma once
// Turning a photograph into a tile: the prepared picture of the library's tile size and its colour
// descriptions. Pure: reads the photograph and writes nothing, so photographs can be prepared on
// several threads at once; the library stores the result (TTilelib::AddImgFile2).

#include "color/ColorTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

constexpr int TileTurnCount = 6;          // ICinfoRot entries
constexpr float TileTurnStepDegrees = 60; // entry k describes the picture turned by k * 60

struct PreparedTile {
    enum class Problem {
        None,
        UnreadableFile,   // the file could not be read
        UnreadablePhoto,  // its bytes are no picture the decoders know
        UnwritableFormat, // the prepared picture cannot be encoded in its name's format
    };
    Problem problem = Problem::None;
    QString detail;           // the file system's, decoder's or encoder's explanation of a problem
    bool capNotFound = false; // asked to find the cap, none was found: the whole photograph served

    QByteArray photo;        // the photograph's file as it is, for the library's `source`
    QByteArray readyPicture; // the prepared picture encoded as its name's extension chooses
    TimgColorInfo ICinfo{};  // of the prepared picture
    std::array<TimgColorInfo, TileTurnCount> ICinfoRot{};
};

// Reads photoFile (turned upright by its EXIF orientation), cuts the largest centred area of aspect
// widthPx : heightPx out of the picture, scales that to widthPx x heightPx, encodes it in the
// format tileName's extension names and describes it and its six turned copies (the turns run on
// all cores unless the caller already runs in parallel). widthPx and heightPx are above 0. With
// findCap the photograph is first cut square around the cap FindCapCircle finds in it; without a
// cap it is taken whole.
PreparedTile PrepareTile(const QString& photoFile, const QString& tileName, int widthPx,
                         int heightPx, bool findCap = false);

// Encodes picture, already the tile's size, as tileName's extension names into tile.readyPicture
// and describes it into tile.ICinfo and tile.ICinfoRot. False, with the problem noted in tile,
// when the format cannot be written.
bool DescribeTile(const QImage& picture, const QString& tileName, PreparedTile& tile);
