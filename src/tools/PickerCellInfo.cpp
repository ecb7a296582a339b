/*
 * Builds what the tile picker shows for a cell: its colour card, texts and caption. CellTileDiff
 * decides whether the cell holds a library tile whose photo must be loaded.
 */
#include "tools/PickerCellInfo.h"

#include "color/ColorInfoDraw.h"
#include "color/ImgColorInfo.h"
#include "output/TilePhoto.h"
#include "tools/CellEdit.h"
#include "tools/InfoText.h"

PickerCellInfo TilePicker_ShowCell(const TMosaicProject& project, const TTilelib& lib,
                                   CellHit hit) {
    PickerCellInfo info;
    const TCell* found = CellAt(project, hit);
    if (!found) return info;
    const TCell& cell = *found;
    const std::int32_t t = cell.TileID;
    const std::optional<std::int32_t> diff = CellTileDiff(cell, lib);

    QImage photo;
    // Only a library tile has a photo; an empty cell keeps a null image for the card.
    if (diff) {
        info.loaded = LoadTilePhoto(lib, t, photo);
        if (!info.loaded) return info;
    }
    DrawTileColorCard(cell.ICinfo, photo, info.card);
    info.pos = QStringLiteral("Pos: X") + RegionalNumber(cell.CellCenterReal.X, 6) +
               QStringLiteral(" Y") + RegionalNumber(cell.CellCenterReal.Y, 6);
    info.color = RgbText(cell.ICinfo.ci1.rgb);
    info.tileId = QStringLiteral("Tile ID: %1").arg(t);
    // The tile's colour is shown beside the difference, to compare with the cell's colour line.
    info.caption =
        diff ? QStringLiteral("Current Diff= %1 ").arg(*diff) + RgbText(lib.items[t].ICinfo.ci1.rgb)
             : EmptyCellCaption;
    return info;
}

std::optional<std::int32_t> CellTileDiff(const TCell& cell, const TTilelib& lib) {
    if (!IsLibraryTile(lib, cell.TileID)) return std::nullopt;
    return ImgColorDiffMasked(cell.ICinfo, lib.items[cell.TileID].ICinfo);
}

QRectF CellOutline(const TMosaicProject& project, CellHit hit, double scale) {
    const TCell* cell = CellAt(project, hit);
    if (!cell) return {};
    const TRectF& r = cell->CellRectReal;
    // Scales the cell's rectangle: Left 10, Top 20 and 4 x 4 at scale 2 give 20, 40 and 8 x 8.
    return {r.Left * scale, r.Top * scale, r.width() * scale, r.height() * scale};
}
