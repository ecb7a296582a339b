#pragma once
// Something the project's drawing is shown in: an image control of a window, or a plain picture.
// It has a size in logical pixels and a bitmap with the display's scale factor, so the drawing
// stays sharp on dense screens while its coordinates stay logical.

#include <QImage>
#include <QSizeF>

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    virtual QSizeF size() const = 0;
    virtual void setSize(QSizeF size) = 0;
    // Device pixels per logical pixel.
    virtual double screenScale() const = 0;
    virtual QImage& bitmap() = 0;
    // The bitmap holds a new drawing.
    virtual void bitmapChanged() = 0;
};

// A target that is only a picture in memory.
class ImageTarget final : public DrawTarget {
public:
    explicit ImageTarget(QSizeF size = {}, double screenScale = 1.0)
        : size_(size), screenScale_(screenScale) {}

    QSizeF size() const override { return size_; }
    void setSize(QSizeF size) override { size_ = size; }
    double screenScale() const override { return screenScale_; }
    QImage& bitmap() override { return bitmap_; }
    void bitmapChanged() override { ++drawings_; }

    int drawings() const { return drawings_; }

private:
    QSizeF size_;
    double screenScale_;
    QImage bitmap_;
    int drawings_ = 0;
};
