/*
 * Saves a drawn picture in the format its file name's extension chooses. The name and the picture
 * are checked before encoding. The encoded bytes are written only when encoding succeeded, so a
 * failed encode returns before any file is touched.
 */
#include "output/PictureFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char* formatOf(const QString& fileName) {
    // The suffix is lower-cased, so "Plan.JPEG" maps to "JPG". A name without a suffix, or with
    // any other suffix, gives nullptr.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "JPG";
    if (ext == QLatin1String("bmp")) return "BMP";
    if (ext == QLatin1String("png")) return "PNG";
    return nullptr;
}

} // namespace

IoResult EncodeMosaicPicture(const QImage& picture, const QString& fileName, QByteArray& bytes) {
    const QString shown = QDir::toNativeSeparators(fileName);
    const char* format = formatOf(fileName);
    if (!format)
        return IoResult::failure(
            QStringLiteral("Cannot save the picture as \"%1\": the file name must end in .jpg, "
                           ".bmp or .png.")
                .arg(shown));
    if (picture.isNull())
        return IoResult::failure(
            QStringLiteral("There is no picture to save as \"%1\".").arg(shown));
    return EncodePicture(picture, fileName, format, bytes);
}

IoResult SaveMosaicPicture(const QImage& picture, const QString& fileName) {
    QByteArray bytes;
    // A refused name, a null picture or an encoding failure is returned as it stands.
    if (IoResult encoded = EncodeMosaicPicture(picture, fileName, bytes); !encoded) return encoded;
    return WritePictureBytes(bytes, fileName);
}
