#include "output/PictureFile.h"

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

IoResult SaveMosaicPicture(const QImage& picture, const QString& fileName) {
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

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return IoResult::failure(
            QStringLiteral("Cannot write the picture \"%1\": %2").arg(shown, file.errorString()));
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        file.cancelWriting();
        return IoResult::failure(
            QStringLiteral("Cannot write the picture \"%1\": %2").arg(shown, writer.errorString()));
    }
    if (!file.commit())
        return IoResult::failure(
            QStringLiteral("Cannot write the picture \"%1\": %2").arg(shown, file.errorString()));
    return {};
}
