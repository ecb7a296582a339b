// makepatterns OUT.zip
// Writes the packaged patterns, each as its pattern file and a preview picture "<file>.jpg" that
// shows a few rows of its cells, into one ZIP archive.

#include "packing/ZipWriter.h"
#include "pattern/PackagedPatterns.h"
#include "pattern/Pattern.h"
#include "pattern/PatternFile.h"
#include "pattern/ShapeDraw.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>

namespace {

constexpr int PreviewSize = 200;
constexpr float PreviewCell = 36;
constexpr int PreviewQuality = 90;

// Cap colours the preview cycles through, so neighbouring cells can be told apart.
constexpr TAlphaColor PreviewColors[] = {0xFFD83A2E, 0xFFF2C230, 0xFF2E7BD8,
                                         0xFF3FA34D, 0xFFC9CED6, 0xFF7A3FB0};

// The pattern's cells drawn as they tile the top left corner of a mosaic.
QImage DrawPatternPreview(const TpatternCfg& pattern) {
    QImage picture(PreviewSize, PreviewSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    const int cells = static_cast<int>(PreviewSize / PreviewCell) + 2;
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col) {
            const TRectF rect = Pattern_CellRect(col, row, PreviewCell, PreviewCell, 0, 0, pattern);
            const TAlphaColor color = PreviewColors[(col + 2 * row) % std::size(PreviewColors)];
            DrawShapeInRect(canvas, rect, Pattern_CellShape(pattern, col, row), true, 1.0f, color,
                            1.0);
        }
    return picture;
}

bool WritePattern(const QDir& folder, const QString& fileName, const TpatternCfg& pattern) {
    const QString path = folder.filePath(fileName);
    if (!SavePatternFile(path, pattern)) {
        std::fprintf(stderr, "makepatterns: cannot write %s\n", qPrintable(path));
        return false;
    }
    QImageWriter preview(path + ".jpg", "jpg");
    preview.setQuality(PreviewQuality);
    if (!preview.write(DrawPatternPreview(pattern))) {
        std::fprintf(stderr, "makepatterns: cannot write %s.jpg: %s\n", qPrintable(path),
                     qPrintable(preview.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makepatterns OUT.zip\n");
        return 2;
    }
    const QTemporaryDir staging;
    if (!staging.isValid()) {
        std::fprintf(stderr, "makepatterns: cannot create a temporary folder\n");
        return 1;
    }
    const QDir folder(staging.path());
    for (const auto& [name, pattern] : PackagedPatterns())
        if (!WritePattern(folder, QString::fromStdString(name), pattern)) return 1;

    const IoResult zipped = ZipFolder(staging.path(), QString::fromLocal8Bit(argv[1]));
    if (!zipped) {
        std::fprintf(stderr, "makepatterns: %s\n", qPrintable(zipped.message));
        return 1;
    }
    return 0;
}
