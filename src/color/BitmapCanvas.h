#pragma once
// Internal helpers of the picture operations: the canvases they paint on and the format their
// pixel loops read and write.
//
// Painting happens on Format_ARGB32_Premultiplied, the format QPainter blends fastest. A finished
// canvas that is opaque by construction is handed out as Format_RGB32 without a conversion (an
// opaque premultiplied pixel is the same bytes); QPainter draws such pictures fastest and colour
// descriptions read them without weighting by alpha. Any other canvas is converted to
// Format_ARGB32.

#include <QImage>
#include <QPainter>

namespace bitmapcanvas {

constexpr QImage::Format PaintFormat = QImage::Format_ARGB32_Premultiplied;

// Makes image a w x h canvas in format whose pixels are to be overwritten. An image that has that
// size and a 32-bit format already and shares its pixels with no other image keeps its buffer;
// otherwise a new one is allocated. A size without area gives a null image.
inline void ResetCanvas(QImage& image, int w, int h, QImage::Format format = PaintFormat) {
    if (image.width() == w && image.height() == h && image.depth() == 32 && image.isDetached())
        image.reinterpretAsFormat(format);
    else
        image = QImage(w, h, format);
}

// Hands a painted canvas out; opaque says every pixel has alpha 255.
inline void FinishCanvas(QImage& image, bool opaque) {
    if (opaque)
        image.reinterpretAsFormat(QImage::Format_RGB32);
    else
        image.convertTo(QImage::Format_ARGB32);
}

// Brings image to Format_ARGB32 (converting in place where Qt can) and detaches it, ready for a
// pixel loop over bits(). False for a null image.
inline bool MakeStraightArgb(QImage& image) {
    if (image.isNull()) return false;
    if (image.format() != QImage::Format_ARGB32) image.convertTo(QImage::Format_ARGB32);
    return image.format() == QImage::Format_ARGB32 && image.bits() != nullptr;
}

// A painter on image with smooth scaling of drawn pictures; inactive if image cannot be painted.
class SmoothPainter : public QPainter {
public:
    explicit SmoothPainter(QImage& image) : QPainter(&image) {
        if (isActive()) setRenderHint(QPainter::SmoothPixmapTransform);
    }
};

} // namespace bitmapcanvas
