// The cells of the final picture are independent until they are laid over the picture, so they
// are prepared in parallel and laid over it in drawing order on the calling thread. The picture
// is therefore the same for any number of threads. With caches on, each tile photo is read and
// cropped once, by whichever thread first needs it, and dropped when its last cell is done; each
// shape mask is stretched once per pattern position.

#include "output/FinalMosaic.h"

#include "output/OrderedWork.h"
#include "output/TilePhoto.h"
#include "output/TilePipeline.h"
#include "output/TilePlacement.h"
#include "pattern/Pattern.h"

#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

bool StretchedTile(const TCell& cell, bool gridCell) {
    return gridCell && std::abs(cell.Rotate) < GridTurnThreshold;
}

TRectF StretchedTileRect(const TRectF& cellRect, const TprojectCFG& cfg, double scale) {
    TRectF r{float(cellRect.Left * scale), float(cellRect.Top * scale),
             float(cellRect.Right * scale), float(cellRect.Bottom * scale)};
    // Snapped edges of a cell narrower than a pixel would meet: it keeps its size.
    const auto snap = [](float& low, float& high) {
        const float a = std::round(low), b = std::round(high);
        if (b > a) {
            low = a;
            high = b;
        }
    };
    if (!(cfg.CellgapwdF > 0)) snap(r.Left, r.Right);
    if (!(cfg.CellgaphtF > 0)) snap(r.Top, r.Bottom);
    return r;
}

namespace {

// A cell prepared at more than this many pixels a side would need gigabytes.
constexpr int MaxPreparedSide = 8192;

// Where a tile goes: stretched into the cell rectangle, or centred on the cell at the size the
// cell width gives, turned by turn radians.
struct Placement {
    bool stretched;
    double turn;
};

// Point-in-tile to picture-pixel map of a tile of tileSize for cell.
QTransform tileToPicture(const TCell& cell, QSize tileSize, const Placement& placement,
                         double scale, const TprojectCFG& cfg) {
    QTransform t;
    if (placement.stretched) {
        const TRectF r = StretchedTileRect(cell.CellRectReal, cfg, scale);
        t.translate(r.Left, r.Top);
        t.scale(double(r.width()) / tileSize.width(), double(r.height()) / tileSize.height());
        return t;
    }
    const double k = cfg.CellWdf * scale / tileSize.width();
    t.translate(cell.CellCenterReal.X * scale, cell.CellCenterReal.Y * scale);
    t.rotateRadians(placement.turn);
    t.scale(k, k);
    t.translate(-tileSize.width() / 2.0, -tileSize.height() / 2.0);
    return t;
}

// One cell to draw, in drawing order.
struct CellJob {
    const TCell* cell;
    int tile;
    int mask; // index into the job list's masks
    Placement placement;
};

// A shape mask and, once needed with caches on, its stretched copy.
struct MaskEntry {
    QImage mask;
    QImage stretched;
};

struct JobList {
    std::vector<CellJob> jobs;
    std::vector<MaskEntry> masks;
};

// The cells to draw, in drawing order: tile by tile; a tile's grid cells by pattern position
// (outer loop rows of the group), then row by row; then its ring cells by index.
JobList listJobs(const DrawInputs& in) {
    const TMosaicProject& project = in.project;
    const TprojectCFG& cfg = project.cfg;
    const int tiles = in.library.usedSlots();
    JobList list;

    // Cells of each tile, in storage order.
    std::vector<std::vector<const TCell*>> cellsOfTile(tiles);
    const auto collect = [&](const TCell& c) {
        if (c.enable && IsLibraryTile(in.library, c.TileID)) cellsOfTile[c.TileID].push_back(&c);
    };

    if (cfg.ProjectPatternType == PatternTypeGrid) {
        const int rows = std::clamp(cfg.Vcc, 0, GridStorage);
        const int cols = std::clamp(cfg.Hcc, 0, GridStorage);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) collect(project.Cells[y][x]);
        const int groupRows = ClampedGroupCount(project.patterncfg.VertGroupCount);
        const int groupCols = ClampedGroupCount(project.patterncfg.HorzGroupCount);
        for (int v = 0; v < groupRows; ++v)
            for (int h = 0; h < groupCols; ++h) {
                MaskEntry entry{in.shapeMasks.masks[v][h], {}};
                // Masks not built for this pattern are made here rather than drawing uncut tiles.
                if (entry.mask.isNull())
                    MakeShapeMask(project.patterncfg.CellGroup[v][h].CellShape, entry.mask);
                list.masks.push_back(std::move(entry));
            }
        for (int t = 0; t < tiles; ++t)
            for (int v = 0; v < groupRows; ++v)
                for (int h = 0; h < groupCols; ++h) {
                    const std::int32_t shape = project.patterncfg.CellGroup[v][h].CellShape;
                    for (const TCell* c : cellsOfTile[t]) {
                        if (c->CellShape != shape) continue;
                        const bool stretched = StretchedTile(*c, true);
                        list.jobs.push_back({c, t, v * groupCols + h, {stretched, c->Rotate}});
                    }
                }
    } else if (cfg.ProjectPatternType == PatternTypeRings) {
        const int addons = std::clamp(cfg.AddonTilesCount, 0, AddonStorage);
        for (int i = 0; i < addons; ++i) collect(project.AddonTiles[i]);
        MaskEntry entry;
        MakeShapeMask(cfg.BaseTileShape, entry.mask);
        list.masks.push_back(std::move(entry));
        for (int t = 0; t < tiles; ++t)
            for (const TCell* c : cellsOfTile[t])
                list.jobs.push_back({c, t, 0, {false, c->Rotate}});
    }
    return list;
}

// A tile photo read and cropped once for all the cells that use it.
struct TileSlot {
    std::once_flag once;
    QImage cropped;
    IoResult loaded;
    std::atomic<int> users{0};
};

// Reads and crops tile photos, or makes them from the descriptions: once per tile with caches
// on, for every cell without.
class TileSource {
public:
    TileSource(const TTilelib& library, QSize size, bool cached, bool fromDescriptions,
               const std::vector<CellJob>& jobs)
        : library_(library), size_(size), cached_(cached), fromDescriptions_(fromDescriptions) {
        if (!cached_) return;
        slots_ = std::make_unique<TileSlot[]>(library.usedSlots());
        for (const CellJob& job : jobs) ++slots_[job.tile].users;
    }

    IoResult get(int tile, QImage& cropped) {
        if (!cached_) return load(tile, cropped);
        TileSlot& slot = slots_[tile];
        std::call_once(slot.once, [&] { slot.loaded = load(tile, slot.cropped); });
        cropped = slot.cropped;
        return slot.loaded;
    }

    // The cell's use of tile is over; the last one drops the cropped photo.
    void release(int tile) {
        if (cached_ && --slots_[tile].users == 0) slots_[tile].cropped = QImage();
    }

private:
    IoResult load(int tile, QImage& cropped) const {
        if (fromDescriptions_) {
            cropped = DescriptionTile(library_.items[tile].ICinfo, size_);
            return {};
        }
        QImage photo;
        IoResult result = LoadTilePhoto(library_, tile, photo);
        if (result) cropped = CropTilePhoto(photo, size_);
        return result;
    }

    const TTilelib& library_;
    QSize size_;
    bool cached_;
    bool fromDescriptions_;
    std::unique_ptr<TileSlot[]> slots_;
};

// The parts of drawing that stay the same for every cell of one call.
struct CellRenderer {
    const DrawInputs& in;
    QImage blendImage;
    TileToning toning;
    QSize tileSize;
    double scale; // cell space to picture pixels
    QSize pictureSize;

    CellRenderer(const DrawInputs& inputs, QSize tileSize, double scale, const QImage& picture)
        : in(inputs),
          blendImage(BlendSourceImage(inputs.mainImage)), toning{inputs.options, blendImage,
                                                                 inputs.mainImageScale},
          tileSize(tileSize), scale(scale * picture.devicePixelRatio()),
          pictureSize(picture.size()) {}
    CellRenderer(const CellRenderer&) = delete;
    CellRenderer& operator=(const CellRenderer&) = delete;

    PlacedTile render(const TCell& cell, int tile, const QImage& cropped,
                      const QImage& stretchedMask, const Placement& placement) const {
        const QTransform toPicture =
            tileToPicture(cell, tileSize, placement, scale, in.project.cfg);
        return PlaceTile(
            ToneAndMaskTile(cropped, stretchedMask, in.library.items[tile], cell, toning),
            toPicture, pictureSize);
    }
};

// The picture in a format the tiles are laid over directly.
void preparePicture(QImage& picture) {
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
}

// The size tiles are prepared at for w x h pixels, or why there is none: a cell without area
// draws nothing, one too large fails.
struct TileSizeCheck {
    std::optional<QSize> size;
    IoResult result;
};
TileSizeCheck checkTileSize(double w, double h) {
    if (!(w >= 1 && h >= 1)) return {};
    if (w > MaxPreparedSide || h > MaxPreparedSide)
        return {std::nullopt,
                IoResult::failure(QStringLiteral("The cells are too large to draw."))};
    return {QSize(static_cast<int>(w), static_cast<int>(h)), {}};
}

// The size of tiles made from descriptions: side pixels across, the cell's aspect ratio.
TileSizeCheck descriptionTileSize(int side, const TprojectCFG& cfg) {
    if (!(cfg.CellWdPx > 0 && cfg.CellHtPx > 0)) return {};
    return checkTileSize(side, std::max(1.0, std::round(side * cfg.CellHtPx / cfg.CellWdPx)));
}

// The size the one-cell redraw prepares its tile at: the supersampled cell, cut to whole pixels.
TileSizeCheck oneCellTileSize(const TprojectCFG& cfg) {
    return checkTileSize(std::trunc(TileSupersampling * cfg.CellWdPx),
                         std::trunc(TileSupersampling * cfg.CellHtPx));
}

// A prepared cell waiting to be laid over the picture, or the reason it could not be prepared.
struct Prepared {
    PlacedTile tile;
    IoResult result;
};

} // namespace

IoResult Draw_FinalMosaic(const DrawInputs& inputs, QImage& picture, double scale,
                          const Progress& progress) {
    const TprojectCFG& cfg = inputs.project.cfg;
    // The whole pixels of the cell, supersampled.
    const TileSizeCheck check = inputs.descriptionTileSide > 0
                                    ? descriptionTileSize(inputs.descriptionTileSide, cfg)
                                    : checkTileSize(TileSupersampling * std::trunc(cfg.CellWdPx),
                                                    TileSupersampling * std::trunc(cfg.CellHtPx));
    const int tiles = inputs.library.usedSlots();
    if (!check.size || picture.isNull() || tiles == 0) {
        return check.result;
    }
    const QSize tileSize = *check.size;
    preparePicture(picture);

    JobList list = listJobs(inputs);
    const bool cached = inputs.speed.caches;
    if (cached)
        for (MaskEntry& m : list.masks) m.stretched = StretchShapeMask(m.mask, tileSize);
    TileSource source(inputs.library, tileSize, cached, inputs.descriptionTileSide > 0, list.jobs);
    const CellRenderer renderer(inputs, tileSize, scale, picture);

    const int threads = inputs.speed.threads;
    IoResult result;
    // Progress follows the tiles, at most once per percent.
    int reported = -1;
    RunInOrder<Prepared>(
        static_cast<std::int64_t>(list.jobs.size()), threads,
        [&](std::int64_t i) {
            const CellJob& job = list.jobs[static_cast<std::size_t>(i)];
            Prepared out;
            QImage cropped;
            out.result = source.get(job.tile, cropped);
            if (out.result) {
                const MaskEntry& m = list.masks[job.mask];
                const QImage mask = cached ? m.stretched : StretchShapeMask(m.mask, tileSize);
                out.tile = renderer.render(*job.cell, job.tile, cropped, mask, job.placement);
            }
            source.release(job.tile);
            return out;
        },
        [&](std::int64_t i, Prepared& done) {
            result = done.result;
            if (result && progress.cancelled()) result = IoResult::cancel();
            if (!result) return false;
            CompositeTile(picture, done.tile);
            const int percent =
                static_cast<int>(list.jobs[static_cast<std::size_t>(i)].tile * 100LL / tiles);
            if (percent != reported) progress.report(reported = percent);
            return true;
        });
    return result;
}

IoResult Draw_FinalMosaic_OneCell(const DrawInputs& inputs, QImage& picture, const TCell& cell,
                                  double scale, std::optional<QRect> clip) {
    const TprojectCFG& cfg = inputs.project.cfg;
    if (!cell.enable || !IsLibraryTile(inputs.library, cell.TileID) || picture.isNull()) return {};
    const TileSizeCheck check = oneCellTileSize(cfg);
    if (!check.size) return check.result;
    const QSize tileSize = *check.size;
    preparePicture(picture);

    QImage photo;
    if (IoResult loaded = LoadTilePhoto(inputs.library, cell.TileID, photo); !loaded) return loaded;
    QImage mask;
    MakeShapeMask(cell.CellShape, mask);
    const CellRenderer renderer(inputs, tileSize, scale, picture);
    CompositeTile(picture,
                  renderer.render(cell, cell.TileID, CropTilePhoto(photo, tileSize),
                                  StretchShapeMask(mask, tileSize), {false, cell.Rotate}),
                  clip);
    return {};
}

QRect OneCellArea(const TprojectCFG& cfg, const TCell& cell, double scale, double screenScale) {
    const std::optional<QSize> tileSize = oneCellTileSize(cfg).size;
    if (!tileSize) return {};
    const QTransform toPicture =
        tileToPicture(cell, *tileSize, {false, cell.Rotate}, scale * screenScale, cfg);
    // Resampling may touch one pixel beyond the tile's mapped outline.
    return toPicture.mapRect(QRectF(QPointF(0, 0), QSizeF(*tileSize)))
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}
