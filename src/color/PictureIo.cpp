#include "color/PictureIo.h"

#include "base/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <mutex>
#include <optional>

namespace {

// Qt refuses to allocate more than its limit for a decoded picture; it is raised so that every
// picture within MaxPicturePixels decodes, also at 16 bits a channel.
constexpr int DecodeLimitMegabytes = static_cast<int>(MaxPicturePixels * 8 / (1024 * 1024));

void raiseDecodeLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(DecodeLimitMegabytes); });
}

QString sizeText(QSize size) {
    return QStringLiteral("%1 x %2 pixels").arg(size.width()).arg(size.height());
}

std::optional<QString> tooLarge(QSize size, QSize maxSize) {
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxPicturePixels)
        return QStringLiteral("the picture is too large (%1, %2 megapixels; at most %3 "
                              "megapixels can be read)")
            .arg(sizeText(size))
            .arg(pixels / 1000000)
            .arg(MaxPicturePixels / 1000000);
    if (maxSize.isValid() && (size.width() > maxSize.width() || size.height() > maxSize.height()))
        return QStringLiteral("the picture is too large (%1; at most %2 here)")
            .arg(sizeText(size), sizeText(maxSize));
    return std::nullopt;
}

} // namespace

bool JpegComplete(const QByteArray& bytes) {
    const auto at = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 2 || at(0) != 0xFF || at(1) != 0xD8) return true;
    // Marker segments are skipped by their lengths; in entropy-coded data a 0xFF byte is followed
    // by 0x00 (a stuffed byte), a restart marker or the next marker.
    qsizetype i = 2;
    while (i + 1 < bytes.size()) {
        if (at(i) != 0xFF) {
            ++i;
            continue;
        }
        const unsigned char marker = at(i + 1);
        if (marker == 0xD9) return true;
        if (marker == 0xFF) {
            ++i; // fill byte
        } else if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2; // no length follows
        } else {
            if (i + 3 >= bytes.size()) return false;
            i += 2 + ((at(i + 2) << 8) | at(i + 3));
        }
    }
    return false;
}

DecodedPicture DecodePicture(const QByteArray& bytes, QSize maxSize) {
    raiseDecodeLimit();
    QByteArray data = bytes; // shares the bytes; QBuffer wants a non-const array
    QBuffer device(&data);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    DecodedPicture result;
    if (const QSize size = reader.size(); size.isValid()) {
        if (auto problem = tooLarge(size, maxSize)) {
            result.problem = *problem;
            return result;
        }
    }
    const bool jpeg = reader.format() == "jpeg"; // the reader forgets it once it has read
    result.image = reader.read();
    if (result.image.isNull()) {
        result.problem = reader.errorString();
        return result;
    }
    result.incomplete = jpeg && !JpegComplete(bytes);
    return result;
}

DecodedPicture ReadPictureFile(const QString& fileName, QSize maxSize) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {QImage(), file.errorString(), false};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {QImage(), file.errorString(), false};
    return DecodePicture(bytes, maxSize);
}

namespace {

IoResult cannotWrite(const QString& fileName, const QString& why) {
    return IoResult::failure(QStringLiteral("Cannot write the picture \"%1\": %2")
                                 .arg(QDir::toNativeSeparators(fileName), why));
}

} // namespace

IoResult EncodePicture(const QImage& picture, const QString& fileName, const char* format,
                       QByteArray& bytes) {
    if (picture.isNull()) return cannotWrite(fileName, QStringLiteral("there is no picture"));
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture)) return cannotWrite(fileName, writer.errorString());
    return {};
}

IoResult WritePictureBytes(const QByteArray& bytes, const QString& fileName) {
    AtomicFile file(fileName);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return cannotWrite(fileName, file.errorString());
    return {};
}

IoResult WritePictureFile(const QImage& picture, const QString& fileName, const char* format) {
    // Encoded in memory first: a file that fails to take the bytes then says why.
    QByteArray encoded;
    if (IoResult r = EncodePicture(picture, fileName, format, encoded); !r) return r;
    return WritePictureBytes(encoded, fileName);
}
