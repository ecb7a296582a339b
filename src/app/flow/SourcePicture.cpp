/*
 * Holds the loaded source picture, its fitted size in the crop view and a crop frame in the view's
 * logical units. Loading stores the picture as ARGB32 and refits it to the current view. autoCrop
 * and fitCropAspect set the frame from the zoom size, so setView must run before them.
 * makeFullSize and cropInSourcePixels convert the frame back to source pixels through
 * viewToSource.
 */
#include "app/flow/SourcePicture.h"

#include "color/BitmapOps.h"
#include "color/PictureIo.h"
#include "engine/ProjectTypes.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Takes a decoded picture into target; a failure or a warning names the picture.
IoResult takePicture(DecodedPicture decoded, const QString& name, SourcePicture& target) {
    // The name is shown with the platform's path separators in every message.
    const QString shown = QDir::toNativeSeparators(name);
    // A null image means decoding failed; the previous picture is kept because setImage is not
    // reached.
    if (decoded.image.isNull())
        return IoResult::failure(
            QStringLiteral("The picture %1 cannot be read: %2.").arg(shown, decoded.problem));
    target.setImage(std::move(decoded.image));
    // The partial picture is already stored, so a warning still leaves it usable.
    if (decoded.incomplete)
        return IoResult::warning(
            QStringLiteral("The picture %1 is incomplete: the file ends early, so part of the "
                           "picture is missing.")
                .arg(shown));
    return {};
}

} // namespace

IoResult SourcePicture::load(const QString& fileName) {
    // Checked first, so a missing file gets its own message rather than a decoder's problem text.
    if (!QFileInfo::exists(fileName))
        return IoResult::failure(QStringLiteral("The picture %1 does not exist.")
                                     .arg(QDir::toNativeSeparators(fileName)));
    return takePicture(ReadPictureFile(fileName), fileName, *this);
}

IoResult SourcePicture::load(QIODevice& stream, const QString& name) {
    return takePicture(DecodePicture(stream.readAll()), name, *this);
}

void SourcePicture::setImage(QImage image) {
    // The picture is converted to one pixel format, so later drawing and fitting see the same
    // format whichever file type was read.
    original_ = image.convertToFormat(QImage::Format_ARGB32);
    // With no view set yet, the picture's own size is used as the view.
    if (viewSize_.isEmpty()) viewSize_ = original_.size();
    // Refits the zoom size, because a new picture changes it even when the view stays the same.
    setView(viewSize_, screenScale_);
}

void SourcePicture::setView(QSize viewSize, double screenScale) {
    viewSize_ = viewSize;
    screenScale_ = screenScale;
    // The view is kept even with no picture, so a picture loaded later fits into it.
    if (original_.isNull()) return;
    // The picture scaled to the largest size that fits the view in physical pixels.
    const int w = static_cast<int>(viewSize.width() * screenScale);
    const int h = static_cast<int>(viewSize.height() * screenScale);
    // The smaller ratio keeps the whole picture inside the view and may enlarge small pictures.
    // For example, an 800x800 picture in a 400x300 view at scale 1 gives a ratio of 0.375 and a
    // zoom size of 300x300.
    const double scale = std::min(double(w) / original_.width(), double(h) / original_.height());
    zoomSize_ = QSize(static_cast<int>(scale * original_.width()),
                      static_cast<int>(scale * original_.height()));
}

QImage SourcePicture::zoomImage() const {
    QImage zoom;
    // Fits the picture into the same physical view size that setView computed, so the image
    // matches zoomSize.
    FitBitmap(original_, zoom, static_cast<int>(viewSize_.width() * screenScale_),
              static_cast<int>(viewSize_.height() * screenScale_));
    return zoom;
}

void SourcePicture::autoCrop(double widthPx, double heightPx) {
    // Does nothing before the picture is fitted or when a mosaic size is not positive, leaving the
    // frame as it was.
    if (zoomSize_.isEmpty() || widthPx <= 0 || heightPx <= 0) return;
    const double w = zoomSize_.width() / screenScale_, h = zoomSize_.height() / screenScale_;
    // Frame sizes are in logical units, so the zoom size is divided by the screen scale first.
    // With a 300x300 fitted picture and a 200x100 mosaic, the ratio is min(1.35, 2.7) = 1.35,
    // giving a 270x135 frame at (15, 82.5).
    const double scale = std::min(0.9 * w / widthPx, 0.9 * h / heightPx);
    const double cw = widthPx * scale, ch = heightPx * scale;
    const double left = (w - cw) / 2, top = (h - ch) / 2;
    crop_ = {float(left), float(top), float(left + cw), float(top + ch)};
}

void SourcePicture::fitCropAspect(double widthPx, double heightPx) {
    if (zoomSize_.isEmpty() || widthPx <= 0 || heightPx <= 0) return;
    const double oldW = double(crop_.Right) - crop_.Left, oldH = double(crop_.Bottom) - crop_.Top;
    // The negated test also sends a frame with a zero or negative side to autoCrop.
    if (!(oldW > 0 && oldH > 0)) {
        autoCrop(widthPx, heightPx);
        return;
    }
    const double w = zoomSize_.width() / screenScale_, h = zoomSize_.height() / screenScale_;
    const double aspect = widthPx / heightPx;
    // Keeps the old area: ch = sqrt(area / aspect) and cw = ch * aspect, so cw * ch equals the
    // area. For example, a 100x100 frame with aspect 4 becomes 200x50.
    double ch = std::sqrt(oldW * oldH / aspect);
    double cw = ch * aspect;
    // Shrinks both sides by one factor, so the aspect survives while the frame is cut down to fit
    // the picture.
    const double shrink = std::min({1.0, w / cw, h / ch});
    cw *= shrink;
    ch *= shrink;
    // Centres on the old frame, then clamps so the frame stays within the fitted picture.
    const double left = std::clamp((crop_.Left + crop_.Right) / 2.0 - cw / 2, 0.0, w - cw);
    const double top = std::clamp((crop_.Top + crop_.Bottom) / 2.0 - ch / 2, 0.0, h - ch);
    crop_ = {float(left), float(top), float(left + cw), float(top + ch)};
}

double SourcePicture::viewToSource() const {
    // Source pixels per logical view unit: the source-to-zoom width ratio times the screen scale.
    // An 800-pixel-wide picture fitted at 400 physical pixels at scale 2 gives 4.
    return double(original_.width()) / zoomSize_.width() * screenScale_;
}

TRectF SourcePicture::cropInSourcePixels() const {
    // Before the picture is fitted there is no factor, so the frame is returned unconverted.
    if (zoomSize_.isEmpty()) return crop_;
    const double f = viewToSource();
    return {float(crop_.Left * f), float(crop_.Top * f), float(crop_.Right * f),
            float(crop_.Bottom * f)};
}

bool SourcePicture::setCropInSourcePixels(const TRectF& rect, double widthPx, double heightPx) {
    // The frame must be non-empty and lie within the picture's pixels; otherwise the current frame
    // is left untouched.
    if (original_.isNull() ||
        !(rect.Left >= 0 && rect.Top >= 0 && rect.Right > rect.Left && rect.Bottom > rect.Top &&
          rect.Right <= original_.width() && rect.Bottom <= original_.height()))
        return false;
    const double f = viewToSource();
    const TRectF view{float(rect.Left / f), float(rect.Top / f), float(rect.Right / f),
                      float(rect.Bottom / f)};
    // Anchor 0 keeps the top-left corner while the aspect is fitted. Truncation can shrink a thin
    // frame to nothing, and then crop_ is already replaced when false is returned.
    crop_ = FitCropCorner(view, 0, widthPx, heightPx);
    return crop_.width() > 0 && crop_.height() > 0;
}

QImage SourcePicture::makeFullSize(const TprojectCFG& cfg, double& mainImageScale) const {
    // Both a picture and a fitted view are needed to convert the frame into source pixels.
    if (original_.isNull() || zoomSize_.isEmpty()) return {};
    const double f = viewToSource();
    const QRectF source(crop_.Left * f, crop_.Top * f, crop_.width() * f, crop_.height() * f);
    QImage main(static_cast<int>(cfg.WidthPx / 2), static_cast<int>(cfg.HeightPx / 2),
                QImage::Format_ARGB32);
    // A null image here comes from a size the image could not be made at, such as zero.
    if (main.isNull()) return {};
    // White first, so transparent parts of the source come out white.
    main.fill(Qt::white);
    QPainter painter(&main);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, main.width(), main.height()), original_, source);
    painter.end();
    // The actual width over WidthPx. For example, WidthPx 3001 gives a 1500-pixel width and a
    // scale of about 0.4998.
    mainImageScale = main.width() / cfg.WidthPx;
    return main;
}

QString FileSizeText(QSize pictureSize) {
    return QStringLiteral("File Size %1x%2 pixels")
        .arg(pictureSize.width())
        .arg(pictureSize.height());
}

TRectF FitCropCorner(const TRectF& rect, int anchor, double widthPx, double heightPx) {
    double w = double(rect.Right) - rect.Left, h = double(rect.Bottom) - rect.Top;
    // Compares the aspects by cross-multiplying and trims the side that is too long. A 300x100
    // frame for a 200x100 mosaic becomes 200 wide, because 300*100 > 100*200.
    if (w * heightPx > h * widthPx)
        w = std::trunc(h * widthPx / heightPx);
    else
        h = std::trunc(w * heightPx / widthPx);
    const auto box = [](double l, double t, double r, double b) {
        return TRectF{float(l), float(t), float(r), float(b)};
    };
    // The anchor corner stays fixed and the opposite sides move in; any unknown anchor is treated
    // as top-left.
    switch (anchor) {
    case 1:
        return box(rect.Right - w, rect.Top, rect.Right, rect.Top + h);
    case 2:
        return box(rect.Right - w, rect.Bottom - h, rect.Right, rect.Bottom);
    case 3:
        return box(rect.Left, rect.Bottom - h, rect.Left + w, rect.Bottom);
    default:
        return box(rect.Left, rect.Top, rect.Left + w, rect.Top + h);
    }
}
