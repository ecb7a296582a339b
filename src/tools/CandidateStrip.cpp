/*
 * Builds the picker's candidate strip and reads positions on it. BuildCandidateStrip draws one
 * card per candidate side by side, up to StripCardsMax, and each card is a tile photo over its
 * colour description with the tile number on top. StripVisiblePart then cuts from it the part a
 * view shows at a given scroll. StripScrollMax and StripCardAt turn between scroll positions and
 * card indexes. All of these share TileColorCardWidth as the card step, so a card's index times
 * that width is its left edge on the strip.
 */
#include "tools/CandidateStrip.h"

#include "output/TilePhoto.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The height of the number box on a candidate card.
constexpr int CardNumberHeight = 16;

} // namespace

// Negative counts clamp to 0 and counts above StripCardsMax to StripCardsMax.
int StripCardCount(int candidates) {
    return std::clamp(candidates, 0, StripCardsMax);
}

int StripScrollMax(int candidates) {
    if (candidates <= 4) return 0;
    // The view holds four cards, so scrolling covers the rest: with 10 candidates the maximum is
    // six card widths, bringing the last card to the view's right edge; 60 candidates are capped
    // at 46 widths.
    return TileColorCardWidth * std::min(candidates - 4, StripCardsMax - 4);
}

QString MatchTitle(int candidates) {
    return QStringLiteral("Images Match the Cell: %1").arg(StripCardCount(candidates));
}

int StripCardAt(int scroll, double px, int cards) {
    // Position on the strip divided by the card width: a position of 2.5 card widths gives card 2.
    const double index = std::trunc((scroll + px) / TileColorCardWidth);
    // The negated test also catches NaN; positions left of the strip or past the last drawn card
    // give -1.
    if (!(index >= 0) || index >= cards) return -1;
    return static_cast<int>(index);
}

IoResult TileCard(const TTilelib& lib, int tile, QImage& card) {
    QImage photo;
    // The first failure to load the photo is returned and card stays unset.
    if (IoResult loaded = LoadTilePhoto(lib, tile, photo); !loaded) return loaded;
    DrawTileColorCard(lib.items[tile].ICinfo, photo, card);
    return {};
}

QString CardNumberText(int tile) {
    return QStringLiteral("Tile %1").arg(tile);
}

void DrawCardNumber(QImage& card, int tile) {
    QPainter canvas(&card);
    QFont font = canvas.font();
    font.setPixelSize(CardNumberHeight - 4);
    font.setBold(true);
    canvas.setFont(font);
    const QString text = CardNumberText(tile);
    // The box is the text's width plus 8 pixels of padding, and 16 pixels tall around the 12-pixel
    // font.
    const QRect box(0, 0, canvas.fontMetrics().horizontalAdvance(text) + 8, CardNumberHeight);
    // Alpha 210 lets a little of the photo show through the box.
    canvas.fillRect(box, QColor(255, 255, 255, 210));
    canvas.setPen(Qt::black);
    canvas.drawText(box, Qt::AlignCenter, text);
}

CandidateStrip BuildCandidateStrip(const TTilelib& lib, const TGoodTileList& candidates) {
    CandidateStrip strip;
    strip.picture = QImage(StripWidth, StripHeight, QImage::Format_ARGB32_Premultiplied);
    strip.picture.fill(Qt::white);
    QPainter canvas(&strip.picture);
    for (int i = 0; i < StripCardCount(candidates.Count); ++i) {
        QImage card;
        // loaded holds the last card's result; with no candidates it keeps the default IoResult.
        strip.loaded = TileCard(lib, candidates.Tiles[i].tileid, card);
        if (!strip.loaded) break;
        DrawCardNumber(card, candidates.Tiles[i].tileid);
        canvas.drawImage(TileColorCardWidth * i, 0, card);
        // cards counts only cards actually drawn, so after a failure it marks where the strip
        // stops.
        strip.cards = i + 1;
    }
    return strip;
}

QImage StripVisiblePart(const QImage& strip, double scroll) {
    QImage view(StripViewWidth, StripViewHeight, QImage::Format_ARGB32_Premultiplied);
    view.fill(Qt::white);
    QPainter canvas(&view);
    // A fractional scroll is cut down to whole pixels, never rounded up.
    const int s = static_cast<int>(std::trunc(scroll));
    // One to one, so every card shows whole, down to its last row.
    canvas.drawImage(QPoint(0, 0), strip, QRect(s, 0, StripViewWidth, StripHeight));
    return view;
}
