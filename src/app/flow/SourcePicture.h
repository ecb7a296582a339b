#pragma once
// The source picture of a new mosaic and its crop frame. The frame lives in the crop view's
// logical units (the picture fitted into the view) and always has the mosaic's aspect ratio.

#include "base/Geometry.h"
#include "base/IoResult.h"

#include <QImage>
#include <QSize>
#include <QSizeF>

class QIODevice;
struct TprojectCFG;

// The wizard's crop view in logical units. The headless road crops in a view of this size too, so
// that the same picture and settings give the same working picture on both roads.
constexpr QSize CropViewSize{665, 406};

class SourcePicture {
public:
    // Reads a picture file turned upright by its EXIF orientation; on failure the previous
    // picture stays. A JPEG cut short is read as far as it goes, with a warning. The crop is reset
    // by the caller with autoCrop once the mosaic's size is known.
    IoResult load(const QString& fileName);
    // Reads a picture from a stream (a packaged picture); name is shown in a failure message.
    IoResult load(QIODevice& stream, const QString& name);
    void setImage(QImage image);

    // The crop view: its size in logical units and the display's scale factor. The picture is
    // fitted into it with its aspect kept.
    void setView(QSize viewSize, double screenScale);

    bool isEmpty() const { return original_.isNull(); }
    const QImage& original() const { return original_; }
    // The size of the picture fitted into the view, in physical pixels.
    QSize zoomSize() const { return zoomSize_; }
    double screenScale() const { return screenScale_; }
    // The picture fitted into the view (MainImageZoom), in physical pixels.
    QImage zoomImage() const;
    // The fitted picture's size in the view's logical units: the area a crop frame may cover.
    QSizeF sizeInView() const { return QSizeF(zoomSize_) / screenScale_; }

    TRectF cropRect() const { return crop_; }
    // The crop frame in pixels of the source picture.
    TRectF cropInSourcePixels() const;
    void setCropRect(const TRectF& crop) { crop_ = crop; }
    // The largest frame of the mosaic's aspect within 90% of the picture, centred.
    void autoCrop(double widthPx, double heightPx);
    // The frame fitted again to the mosaic's aspect after its size or pattern changed: the same
    // area, centred on the old frame, made smaller and moved only as far as the picture needs.
    // Without a frame yet, the automatic one.
    void fitCropAspect(double widthPx, double heightPx);
    // A frame given in pixels of the source picture, fitted to the mosaic's aspect keeping its
    // top-left corner; false if it does not lie within the picture or is empty.
    bool setCropInSourcePixels(const TRectF& rect, double widthPx, double heightPx);

    // The crop cut out of the source picture at half the mosaic's pixel size, and the ratio of
    // its width to WidthPx. A null picture while no source picture is loaded.
    QImage makeFullSize(const TprojectCFG& cfg, double& mainImageScale) const;

private:
    double viewToSource() const;

    QImage original_;
    QSize viewSize_;
    double screenScale_ = 1;
    QSize zoomSize_;
    TRectF crop_{0, 0, 0, 0};
};

// "File Size 1024x768 pixels" for a picture of that size.
QString FileSizeText(QSize pictureSize);

// Fits a dragged frame to the mosaic's aspect, keeping the anchor corner (0 top-left, 1
// top-right, 2 bottom-right, 3 bottom-left); the adjusted side is cut to whole units.
TRectF FitCropCorner(const TRectF& rect, int anchor, double widthPx, double heightPx);
