/*
 * Draws a colour description with a QPainter. DrawColorSwatch and DrawColorGrid each do nothing on
 * an inactive painter; otherwise they open a FillScope and fill rounded rectangles through
 * FillRounded. DrawTileColorCard puts the photograph, the swatch and the grid onto an off-screen
 * card.
 */
#include "color/ColorInfoDraw.h"

#include "color/BitmapOps.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr double SwatchRadius = 5;
constexpr int GridPitch = 8;
// With a pitch of 8, each 7-pixel square leaves a 1-pixel gap, and 8 squares span 64, the width of
// the swatch.
constexpr int GridSquare = 7;
constexpr double GridRadius = 1;

void FillRounded(QPainter& canvas, const QRectF& rect, double radius, TAlphaColor colour) {
    canvas.setBrush(QColor::fromRgba(colour));
    canvas.drawRoundedRect(rect, radius, radius);
}

// Opaque unoutlined filling with smooth edges; the caller's painter state comes back afterwards.
class FillScope {
public:
    // The save here is paired with the restore in the destructor, so the caller's pen, hints and
    // opacity come back.
    explicit FillScope(QPainter& canvas) : canvas_(canvas) {
        canvas_.save();
        canvas_.setRenderHint(QPainter::Antialiasing);
        canvas_.setPen(Qt::NoPen);
        canvas_.setOpacity(1.0);
    }
    ~FillScope() { canvas_.restore(); }
    // Copying is deleted so that each save is restored exactly once.
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

private:
    QPainter& canvas_;
};

} // namespace

void DrawColorSwatch(QPainter& canvas, float x, float y, const TimgColorInfo& info) {
    if (!canvas.isActive()) return;
    FillScope scope(canvas);
    FillRounded(canvas, QRectF(x, y, ColorSwatchSize, ColorSwatchSize), SwatchRadius, info.ci1.rgb);
}

void DrawColorGrid(QPainter& canvas, float x, float y, const TimgColorInfo& info) {
    if (!canvas.isActive()) return;
    FillScope scope(canvas);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            FillRounded(canvas,
                        QRectF(x + GridPitch * j, y + GridPitch * i, GridSquare, GridSquare),
                        GridRadius, info.ci64[8 * i + j].rgb);
}

void DrawTileColorCard(const TimgColorInfo& info, const QImage& photo, QImage& target) {
    QImage card(TileColorCardWidth, TileColorCardHeight, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    {
        QPainter canvas(&card);
        DrawBitmapFitted(photo, canvas, TileColorCardWidth, TileColorCardWidth);
        // Photo occupies y 0 to 128, so the swatch starts at y 128 and the grid sits at x 64 to
        // 128.
        DrawColorSwatch(canvas, 0, TileColorCardWidth, info);
        DrawColorGrid(canvas, ColorSwatchSize, TileColorCardWidth, info);
    }
    card.convertTo(QImage::Format_ARGB32);
    target = std::move(card);
}
