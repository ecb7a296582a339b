#include "output/PictureFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

const char* formatOf(const QString& fileName) {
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
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        return IoResult::failure(
            QStringLiteral("Cannot write the picture \"%1\": %2").arg(shown, writer.errorString()));
    return {};
}

IoResult WritePictureBytes(const QByteArray& bytes, const QString& fileName) {
    QSaveFile file(fileName);
    const auto failed = [&] {
        return IoResult::failure(QStringLiteral("Cannot write the picture \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) return failed();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return failed();
    }
    if (!file.commit()) return failed();
    return {};
}

IoResult SaveMosaicPicture(const QImage& picture, const QString& fileName) {
    QByteArray bytes;
    if (IoResult encoded = EncodeMosaicPicture(picture, fileName, bytes); !encoded) return encoded;
    return WritePictureBytes(bytes, fileName);
}
