#pragma once
// The project object: settings, pattern and the fixed cell storage of one mosaic.

#include "base/Geometry.h"
#include "base/IoResult.h"
#include "base/Progress.h"
#include "engine/ProjectTypes.h"
#include "pattern/PatternTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QImage;
class QString;

// Grid storage is 101 x 101 cells; a layout may use at most 100 rows and 100 columns, because
// a project file carries one grid row beyond Vcc.
constexpr int GridStorage = 101;
constexpr int GridCountMax = 100;
// Ring cells: 10001 slots, of which a layout uses at most 10000.
constexpr int AddonStorage = 10001;
constexpr int AddonCountMax = 10000;

// The cell under a point: (column, row) for a grid cell, (index, -1) for a ring cell,
// (-1, -1) for none.
struct CellHit {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const CellHit&) const = default;
};

class TMosaicProject {
    // The cell arrays, allocated once for the whole run.
    struct GridBlock {
        TCell rows[GridStorage][GridStorage];
    };
    struct AddonBlock {
        TCell cells[AddonStorage];
    };
    std::unique_ptr<GridBlock> grid_;
    std::unique_ptr<AddonBlock> addons_;

public:
    // All fields start as zero bytes, the pattern is the default one and every tile is cleared.
    TMosaicProject();
    TMosaicProject(const TMosaicProject&) = delete;
    TMosaicProject& operator=(const TMosaicProject&) = delete;

    TprojectCFG cfg;
    TpatternCfg patterncfg;
    TCell (*const Cells)[GridStorage]; // [row][column]
    TCell* const AddonTiles;           // ring cells
    bool SizeChanged = false;
    bool Rendered = false;
    float MainViewScale = 0;
    std::string SizeUnitStr; // "inch", "mm" or "pixel"; not stored in files

    // Sizing.
    void clear();
    void MainSize_Update();
    // The cells the settings ask for; rings may ask for more than the layout stores.
    std::int32_t GetProjectCellCount() const;
    // The cells the last layout laid out (or a loaded file holds): grid cells and ring cells.
    std::int32_t LaidOutCellCount() const;
    TPointF GetProjectSize() const;
    TPointF GetProjectSizeByPattern() const;

    // Layout.
    void Cell_Reset();
    void cell_ClearTileID();
    CellHit Cell_GetIdByMouse(float mx, float my, float scale) const;
    std::int32_t Cell_GetAddonIdByMouse(float mx, float my, float scale) const;

    // Sampling the source picture (cropped, half the mosaic's pixel size) under every cell.
    // Both return false when cancelled, leaving the cells partly sampled.
    bool Cell_ReadColorFromMI_2017(const QImage& mainImage, double mainImageScale,
                                   const Progress& progress = {});
    bool AddonCell_ReadColorFromMI_2017(const QImage& mainImage, double mainImageScale,
                                        const Progress& progress = {});

    // Project files. Saving replaces the target only once the new file is complete. Loading
    // refuses, and leaves the project and options as they were, a file whose counts do not fit
    // the cell storage; a short file is read as far as it goes.
    IoResult SaveProject(const TRenderOptions& options) const; // Mosaic.Prj in cfg.RootPath
    IoResult WriteProject(const QString& fileName, const TRenderOptions& options) const;
    IoResult LoadProject(const QString& fileName, TRenderOptions& options);
    IoResult SaveProjectFile(const QString& fileName, const TRenderOptions& options) const;
    IoResult LoadProjectFile(const QString& fileName, TRenderOptions& options);

    // Visits the cells of the current layout: grid cells row by row, then ring cells.
    template <typename Fn> void forEachCell(Fn&& fn) {
        for (int i = 0; i < cfg.Vcc; ++i)
            for (int j = 0; j < cfg.Hcc; ++j) fn(Cells[i][j]);
        for (int e = 0; e < cfg.AddonTilesCount; ++e) fn(AddonTiles[e]);
    }
    template <typename Fn> void forEachCell(Fn&& fn) const {
        const_cast<TMosaicProject*>(this)->forEachCell([&fn](const TCell& cell) { fn(cell); });
    }
};

// Whether fileName is a whole project file (Mosaic.Prj): a header whose grid and ring counts fit
// the cell storage, and exactly the bytes those counts call for. The problem, or nothing. The
// loader itself reads short files as far as they go; this is for callers that want to refuse them.
std::optional<QString> ProjectFileProblem(const QString& fileName);

// Number of cells on ring `ring` (0 innermost), rounded down to a multiple of commonDivisor when
// that is above 0.
std::int32_t CellsPerRing(std::int32_t ring, std::int32_t commonDivisor, double rStart, double rInc,
                          double cellSpace);
