#pragma once
// The picker's candidate strip: up to 50 cards of the best tiles for a cell side by side on a
// white 6400 x 192 picture, of which a 512 wide part (four cards) shows at a time.

#include "base/IoResult.h"
#include "color/ColorInfoDraw.h"
#include "engine/GoodTileList.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QString>

constexpr int StripCardsMax = 50;
constexpr int StripWidth = StripCardsMax * TileColorCardWidth;
constexpr int StripHeight = TileColorCardHeight;
constexpr int StripViewWidth = 4 * TileColorCardWidth;
constexpr int StripViewHeight = TileColorCardHeight;

// The cards shown for n candidates: min(n, 50).
int StripCardCount(int candidates);

// The scroll bar's maximum for n candidates: 128 x min(n - 4, 46), and 0 (no scrolling) when all
// fit in view (n at most 4).
int StripScrollMax(int candidates);

// "Images Match the Cell: " and the number of cards.
QString MatchTitle(int candidates);

// The card under horizontal position px of the view scrolled to scroll, or -1 on white.
int StripCardAt(int scroll, double px, int cards);

struct CandidateStrip {
    QImage picture; // white, StripWidth x StripHeight
    int cards = 0;  // the cards drawn, from the left
    IoResult loaded;
};

// The card of each shown candidate (its photo with the tile's own colour description and its
// number) at its place on the strip. Stops at the first photo that cannot be read, keeping the
// cards before it.
CandidateStrip BuildCandidateStrip(const TTilelib& lib, const TGoodTileList& candidates);

// The view's picture: the strip from scroll (truncated) on, StripViewWidth wide, one to one in a
// StripViewWidth x StripViewHeight picture.
QImage StripVisiblePart(const QImage& strip, double scroll);

// The card of one tile: its photo over its own colour description.
IoResult TileCard(const TTilelib& lib, int tile, QImage& card);

// The number a candidate card shows in its top left corner: "Tile " and the tile's index.
QString CardNumberText(int tile);
// Writes CardNumberText(tile) on a light box in the card's top left corner, so the user can tell
// the candidates apart and find them in the library.
void DrawCardNumber(QImage& card, int tile);
