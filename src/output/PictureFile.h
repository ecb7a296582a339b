#pragma once
// Saving a drawn picture to a file whose extension chooses the format.

#include "base/IoResult.h"

#include <QImage>
#include <QString>

// Writes picture as JPEG (.jpg, .jpeg), BMP (.bmp) or PNG (.png), the extension in any case. The
// file is replaced only once the new one is complete. Any other extension is refused.
IoResult SaveMosaicPicture(const QImage& picture, const QString& fileName);
