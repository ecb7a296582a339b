#pragma once
// A position guide card: a printable picture for one kind of cap with an overview of the whole
// mosaic, a large photo of the cap and circles on the overview marking places where it goes.

#include "color/ColorTypes.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// The "4x6 Inch" card.
constexpr QSize GuideCardSize{1800, 1200};
constexpr QRect GuideCardOverviewArea{0, 0, 1200, 1200};
constexpr QRect GuideCardPhotoArea{1250, 250, 500, 500};
constexpr TAlphaColor GuideCardAreaBackground = 0xFFFAFAFA;

struct PosCardOptions {
    int indicatorCount = 2;                  // "Position Indicator count", 1 to 5
    int indicatorRadius = 50;                // "Indicator Radius", from 20
    int indicatorLineSize = 5;               // "Indicator Line Size", 1 to 10
    TAlphaColor indicatorColor = 0xFF00FF00; // "Position Indicator Color"
};

// The option outside its range, named, or nothing.
std::optional<QString> ValidatePosCardOptions(const PosCardOptions& options);

// The overview thumbnail of the main view: twice the largest rectangle of the view's aspect that
// fits into 1024 x 1024, white, with the whole view picture drawn over all of it. viewSize is the
// view's logical size.
QImage MakeMainThumbnail(const QImage& viewPicture, QSizeF viewSize);

// The picture the overview shows: the main view's overview thumbnail, or, before any project has
// been opened and made one, a thumbnail of the view's current picture.
QImage GuideCardThumbnail(const QImage& mainThumbnail, const QImage& viewPicture);

// The overview area of every card and how mosaic pixels map onto it.
struct CardOverview {
    QImage picture;   // 1200 x 1200, the thumbnail fitted and centred on the area background
    double scale = 0; // fitted thumbnail width / WidthPx
    QPointF origin;   // top left corner of the fitted thumbnail
    bool hasPicture() const { return scale > 0; }
};

// An empty thumbnail gives a plain overview on which nothing can be marked.
CardOverview MakeCardOverview(const QImage& thumbnail, const TprojectCFG& cfg);

// The centres of the CellRects of the grid cells that hold each library tile, row by row and
// within a row column by column. Ring cells are not walked.
std::vector<std::vector<QPointF>> GridPlacesByTile(const TMosaicProject& project,
                                                   const TTilelib& library);

// indicatorCount independent picks r from 1 to useCount, each naming the r-th of places, mapped
// onto the card. A pick beyond the places there are (a use count above what the grid holds) marks
// nothing. Draws from the program's random generator.
std::vector<QPointF> PickIndicatorPoints(std::span<const QPointF> places, int useCount,
                                         const CardOverview& overview,
                                         const PosCardOptions& options);

// card becomes the 1800 x 1200 card: white, the overview, the tile photo thumbnail (500 x 500) and
// a circle outline around each point.
void DrawGuideCard(QImage& card, const CardOverview& overview, const QImage& photoThumbnail,
                   std::span<const QPointF> points, const PosCardOptions& options);

// The card folder inside a project folder: "GuideCard".
QString GuideCardFolder(const QString& projectFolder);
// "TileCard " + tile + ".jpg".
QString GuideCardFileName(int tile);
