/*
 * Builds the pictures of a position guide card and the data behind them. MakeMainThumbnail or
 * GuideCardThumbnail supplies the overview source. MakeCardOverview fits it into the card's
 * overview area and keeps the scale and offset from mosaic pixels to that area. GridPlacesByTile
 * lists each tile's cell centres in mosaic pixels, and PickIndicatorPoints maps a random few of
 * them onto the card. DrawGuideCard paints the card, and the CardOverview is made once and read by
 * every card.
 */
#include "output/assembly/GuideCard.h"

#include "color/BitmapOps.h"
#include "engine/Random.h"

#include <QDir>
#include <QPainter>

#include <algorithm>

namespace {

// Side of the square the view is fitted into before the size is doubled.
constexpr int ThumbnailRoom = 1024;

// The size of size scaled, aspect kept, to the largest that fits into room.
QSizeF fitted(QSizeF size, QSizeF room) {
    // An empty size stays empty, so MakeMainThumbnail gets a zero width and returns a null image.
    if (size.isEmpty()) return {};
    return size.scaled(room, Qt::KeepAspectRatio);
}

} // namespace

// Checks run in the order count, radius, line size, and the first failing message is returned.
std::optional<QString> ValidatePosCardOptions(const PosCardOptions& options) {
    if (options.indicatorCount < 1 || options.indicatorCount > 5)
        return QStringLiteral("The position indicator count must lie in 1 to 5.");
    if (options.indicatorRadius < 20)
        return QStringLiteral("The indicator radius must be at least 20.");
    if (options.indicatorLineSize < 1 || options.indicatorLineSize > 10)
        return QStringLiteral("The indicator line size must lie in 1 to 10.");
    return std::nullopt;
}

QImage MakeMainThumbnail(const QImage& viewPicture, QSizeF viewSize) {
    const QSizeF r = fitted(viewSize, QSizeF(ThumbnailRoom, ThumbnailRoom));
    // Example: an 800 x 600 view fits as 1024 x 768 and gives a 2048 x 1536 thumbnail; the cast
    // drops any fraction.
    const int w = static_cast<int>(2 * r.width());
    const int h = static_cast<int>(2 * r.height());
    if (w <= 0 || h <= 0 || viewPicture.isNull()) return {};
    QImage thumbnail(w, h, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    QPainter canvas(&thumbnail);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole picture is stretched to a rectangle of the view's aspect, so white shows only
    // where the picture's own aspect differs from viewSize.
    canvas.drawImage(QRectF(0, 0, w, h), viewPicture);
    return thumbnail;
}

QImage GuideCardThumbnail(const QImage& mainThumbnail, const QImage& viewPicture) {
    // An existing main thumbnail wins, and with neither picture present the null main thumbnail is
    // returned.
    if (!mainThumbnail.isNull() || viewPicture.isNull()) return mainThumbnail;
    return MakeMainThumbnail(viewPicture, viewPicture.deviceIndependentSize());
}

CardOverview MakeCardOverview(const QImage& thumbnail, const TprojectCFG& cfg) {
    CardOverview overview;
    const QSize area = GuideCardOverviewArea.size();
    // Without a thumbnail, scale stays 0, so hasPicture is false and PickIndicatorPoints marks
    // nothing.
    if (thumbnail.isNull()) {
        overview.picture = QImage(area, QImage::Format_RGB32);
        overview.picture.fill(GuideCardAreaBackground);
        return overview;
    }
    FitBitmapCentered(thumbnail, overview.picture, area.width(), area.height(),
                      GuideCardAreaBackground);
    // Origin and scale are worked out here from the thumbnail size, not taken from
    // FitBitmapCentered. A 2048 x 1536 thumbnail fits as 1200 x 900, giving origin (0, 150). With
    // WidthPx 4000 the scale is 0.3, so mosaic point (1000, 2000) lands at (300, 750).
    const QSizeF f = fitted(thumbnail.size(), area);
    overview.origin = QPointF((area.width() - f.width()) / 2, (area.height() - f.height()) / 2);
    // A WidthPx of 0 or less leaves scale at 0 instead of dividing by it.
    overview.scale = cfg.WidthPx > 0 ? f.width() / cfg.WidthPx : 0;
    return overview;
}

std::vector<std::vector<QPointF>> GridPlacesByTile(const TMosaicProject& project,
                                                   const TTilelib& library) {
    std::vector<std::vector<QPointF>> places(static_cast<std::size_t>(library.usedSlots()));
    const TprojectCFG& cfg = project.cfg;
    // Hcc and Vcc are clamped to the stored grid so Cells is never indexed past GridStorage.
    for (int y = 0; y < std::clamp(cfg.Vcc, 0, GridStorage); ++y)
        for (int x = 0; x < std::clamp(cfg.Hcc, 0, GridStorage); ++x) {
            const TCell& cell = project.Cells[y][x];
            // A cell whose TileID is negative or past the used slots has no list to go into.
            if (cell.TileID < 0 || cell.TileID >= library.usedSlots()) continue;
            const TPointF c = cell.CellRect.center();
            places[static_cast<std::size_t>(cell.TileID)].emplace_back(c.X, c.Y);
        }
    return places;
}

std::vector<QPointF> PickIndicatorPoints(std::span<const QPointF> places, int useCount,
                                         const CardOverview& overview,
                                         const PosCardOptions& options) {
    std::vector<QPointF> points;
    if (useCount <= 0) return points;
    for (int n = 0; n < options.indicatorCount; ++n) {
        // Random is called before the checks below, so each of the indicatorCount picks uses
        // exactly one draw whether or not it yields a point; r is read as a 1-based position in
        // places.
        const auto r = static_cast<std::size_t>(Random(useCount) + 1);
        if (r > places.size() || !overview.hasPicture()) continue;
        points.push_back(places[r - 1] * overview.scale + overview.origin);
    }
    return points;
}

void DrawGuideCard(QImage& card, const CardOverview& overview, const QImage& photoThumbnail,
                   std::span<const QPointF> points, const PosCardOptions& options) {
    // The card is reallocated only when its size or format differs, then filled white, so a reused
    // image carries nothing over from the last card.
    if (card.size() != GuideCardSize || card.format() != QImage::Format_RGB32)
        card = QImage(GuideCardSize, QImage::Format_RGB32);
    card.fill(Qt::white);
    QPainter canvas(&card);
    // Both pictures are scaled into their areas first so the circles sit on top; only the circles
    // are antialiased.
    canvas.drawImage(GuideCardOverviewArea, overview.picture);
    canvas.drawImage(GuideCardPhotoArea, photoThumbnail);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(QColor::fromRgba(options.indicatorColor), options.indicatorLineSize));
    canvas.setBrush(Qt::NoBrush);
    for (const QPointF& p : points)
        canvas.drawEllipse(p, options.indicatorRadius, options.indicatorRadius);
}

QString GuideCardFolder(const QString& projectFolder) {
    return QDir(projectFolder).filePath(QStringLiteral("GuideCard"));
}

QString GuideCardFileName(int tile) {
    return QStringLiteral("TileCard %1.jpg").arg(tile);
}
