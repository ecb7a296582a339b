#pragma once
// Saving a drawn picture to a file whose extension chooses the format.

#include "base/IoResult.h"
#include "color/PictureIo.h" // WritePictureBytes for encoded pictures

#include <QImage>
#include <QString>

// picture encoded as JPEG (.jpg, .jpeg), BMP (.bmp) or PNG (.png) by fileName's extension, in
// any case, into bytes. Any other extension is refused.
IoResult EncodeMosaicPicture(const QImage& picture, const QString& fileName, QByteArray& bytes);

// Writes picture as JPEG (.jpg, .jpeg), BMP (.bmp) or PNG (.png), the extension in any case. The
// file is replaced only once the new one is complete. Any other extension is refused.
IoResult SaveMosaicPicture(const QImage& picture, const QString& fileName);
