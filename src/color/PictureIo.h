#pragma once
// Reading and writing picture files (JPEG, PNG, BMP and whatever else Qt decodes).
//
// Reading turns a picture upright by its EXIF orientation, refuses one too large to hold in
// memory with a message that gives its size, and notices a JPEG that ends before its last marker
// (a file cut short): Qt decodes the part that is there without complaint. Writing goes through a
// temporary file that replaces the target only once complete, so an interrupted write never leaves
// a truncated picture, and a failure names the file system's reason ("No space left on device").

#include "base/IoResult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The most pixels a picture may have: enough for a source picture as large as an 8000 x 8000 pixel
// mosaic and for any tile photograph.
constexpr qint64 MaxPicturePixels = qint64{8192} * 8192;

struct DecodedPicture {
    QImage image;            // null when the picture could not be read
    QString problem;         // why, for a message that names the file
    bool incomplete = false; // decoded, but the file ends early: parts of the picture are missing
};

// Decodes the bytes of a picture file. A picture wider or higher than maxSize, or with more than
// MaxPicturePixels, is not decoded.
DecodedPicture DecodePicture(const QByteArray& bytes, QSize maxSize = {});

// Reads and decodes a picture file; problem also names what the file system said.
DecodedPicture ReadPictureFile(const QString& fileName, QSize maxSize = {});

// Whether JPEG bytes reach their end-of-image marker; bytes of another format count as complete.
bool JpegComplete(const QByteArray& bytes);

// picture encoded in the given format ("JPG", "PNG", "BMP") into bytes; a failure names fileName,
// the file the bytes are meant for.
IoResult EncodePicture(const QImage& picture, const QString& fileName, const char* format,
                       QByteArray& bytes);

// Writes encoded picture bytes to fileName, replacing the file only once the new one is complete.
IoResult WritePictureBytes(const QByteArray& bytes, const QString& fileName);

// Writes picture into fileName in the given format ("JPG", "PNG", "BMP"), replacing the file only
// once the new one is complete.
IoResult WritePictureFile(const QImage& picture, const QString& fileName, const char* format);
