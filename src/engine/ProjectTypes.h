/*
 * Declares the fixed-layout records that project files store as raw bytes. A file's header is
 * TprojectCFG, then TpatternCfg, then TRenderOptions, and TCell records follow it. Explicit
 * padding fields fill every gap, so each byte of a record belongs to a named field. The VERLANTO
 * lines after each record give its size and field offsets, and those numbers match the layout that
 * the padding produces. The constants name the layout kinds and units that the engine switches on.
 */
#pragma once
// The project's file records: settings and derived sizes, cells, and search and render options.

#include "base/FileRecord.h"
#include "base/Geometry.h"
#include "color/ColorTypes.h"
#include "pattern/PatternTypes.h"

#include <cstdint>

// Layout kinds (TprojectCFG::ProjectPatternType).
constexpr std::int32_t PatternTypeGrid = 0;
// Rings is 10, not 1. Any other value is no layout kind, and the cell count and size methods
// return 0 for it.
constexpr std::int32_t PatternTypeRings = 10;

// Mosaic units (TprojectCFG::CanvasUnit).
constexpr std::int32_t UnitInch = 0;
constexpr std::int32_t UnitMillimetre = 1;
// MainSize_Update converts only these three units. Any other value leaves the pixel sizes as they
// were.
constexpr std::int32_t UnitPixel = 2;

// The unit text the size lines end with (TMosaicProject::SizeUnitStr): "inch", "mm" or "pixel".
constexpr const char* UnitText(std::int32_t canvasUnit) {
    // Every value other than inch and mm, including an unknown unit, gives "pixel".
    switch (canvasUnit) {
    case UnitInch:
        return "inch";
    case UnitMillimetre:
        return "mm";
    default:
        return "pixel";
    }
}

// Holds the settings of one mosaic. Fields ending in F or f are in CanvasUnit, and the Px fields
// are the pixel sizes that MainSize_Update derives from them.
struct TprojectCFG {
    // RootPath takes 251 bytes, so one padding byte brings ProjectPatternType to offset 252.
    // SaveProject writes Mosaic.Prj into this folder.
    ShortString<250> RootPath;
    std::uint8_t Padding0[1];
    std::int32_t ProjectPatternType;
    // This is the number of ring cells in use; loading accepts 0 to 10000. For a quick-save file
    // the value kept is the trailer's copy.
    std::int32_t AddonTilesCount;
    // Vcc counts rows and Hcc counts columns, each from 0 to 100. A file carries Vcc + 1 rows of
    // Hcc cells.
    std::int32_t Vcc;
    std::int32_t Hcc;
    std::int32_t BaseTileShape;
    std::int32_t CircleCount;
    std::uint8_t Padding1[4];
    // Rstart is the innermost ring's radius and Rinc the step between rings. The outermost radius
    // is (CircleCount - 1) * Rinc + Rstart.
    double Rstart;
    double Rinc;
    double CellSpace;
    double RotateStart;
    double RotateStep;
    // When it is above 0, each ring's cell count is rounded down to a multiple of it.
    std::int32_t Commondivisor;
    std::uint8_t Padding2[4];
    double SrcColorEnhance;
    // Cell and gap sizes are in CanvasUnit. On load a cell width and height must both be above 0.
    double CellWdf;
    double CellHtf;
    double CellgapwdF;
    double CellgaphtF;
    double MaxCellgapwd;
    double MaxCellgapht;
    double FullWidthF;
    double FullHeightF;
    std::int32_t CanvasUnit;
    std::uint8_t Padding3[4];
    // CanvasPPI is used only for inch and millimetre units.
    double CanvasPPI;
    // These are written by MainSize_Update and checked on load against the cell size and gap
    // limits.
    double CellWdPx;
    double CellHtPx;
    double CellgapwdPX;
    double cellgapHtpx;
    double FullWidthPX;
    double FullHeightpx;
    std::int32_t PreviewBMPsize;
    std::uint8_t Padding4[4];
    // The three scales are reset to 1 by MainSize_Update, and loading accepts only values above 0
    // and at most 1.
    double PreviewScale;
    std::int32_t CellPlanBMPsizeWD;
    std::int32_t CellPlanBMPsizeHT;
    double CellPlanScale;
    double WidthPx;
    double HeightPx;
    double CanvasScale;
    // clear() resets this flag, and loading keeps it as 0 or 1.
    bool searchDone;
    // Seven bytes bring the record to 528, a multiple of 8.
    std::uint8_t Padding5[7];
};
VERLANTO_RECORD(TprojectCFG, 528);
VERLANTO_FIELD(TprojectCFG, RootPath, 0);
VERLANTO_FIELD(TprojectCFG, ProjectPatternType, 252);
VERLANTO_FIELD(TprojectCFG, AddonTilesCount, 256);
VERLANTO_FIELD(TprojectCFG, Vcc, 260);
VERLANTO_FIELD(TprojectCFG, Hcc, 264);
VERLANTO_FIELD(TprojectCFG, BaseTileShape, 268);
VERLANTO_FIELD(TprojectCFG, CircleCount, 272);
// For example, Rstart sits at 280 because CircleCount ends at 276 and four padding bytes follow
// it.
VERLANTO_FIELD(TprojectCFG, Rstart, 280);
VERLANTO_FIELD(TprojectCFG, Rinc, 288);
VERLANTO_FIELD(TprojectCFG, CellSpace, 296);
VERLANTO_FIELD(TprojectCFG, RotateStart, 304);
VERLANTO_FIELD(TprojectCFG, RotateStep, 312);
VERLANTO_FIELD(TprojectCFG, Commondivisor, 320);
VERLANTO_FIELD(TprojectCFG, SrcColorEnhance, 328);
VERLANTO_FIELD(TprojectCFG, CellWdf, 336);
VERLANTO_FIELD(TprojectCFG, CellHtf, 344);
VERLANTO_FIELD(TprojectCFG, CellgapwdF, 352);
VERLANTO_FIELD(TprojectCFG, CellgaphtF, 360);
VERLANTO_FIELD(TprojectCFG, MaxCellgapwd, 368);
VERLANTO_FIELD(TprojectCFG, MaxCellgapht, 376);
VERLANTO_FIELD(TprojectCFG, FullWidthF, 384);
VERLANTO_FIELD(TprojectCFG, FullHeightF, 392);
VERLANTO_FIELD(TprojectCFG, CanvasUnit, 400);
VERLANTO_FIELD(TprojectCFG, CanvasPPI, 408);
VERLANTO_FIELD(TprojectCFG, CellWdPx, 416);
VERLANTO_FIELD(TprojectCFG, CellHtPx, 424);
VERLANTO_FIELD(TprojectCFG, CellgapwdPX, 432);
VERLANTO_FIELD(TprojectCFG, cellgapHtpx, 440);
VERLANTO_FIELD(TprojectCFG, FullWidthPX, 448);
VERLANTO_FIELD(TprojectCFG, FullHeightpx, 456);
VERLANTO_FIELD(TprojectCFG, PreviewBMPsize, 464);
VERLANTO_FIELD(TprojectCFG, PreviewScale, 472);
VERLANTO_FIELD(TprojectCFG, CellPlanBMPsizeWD, 480);
VERLANTO_FIELD(TprojectCFG, CellPlanBMPsizeHT, 484);
VERLANTO_FIELD(TprojectCFG, CellPlanScale, 488);
VERLANTO_FIELD(TprojectCFG, WidthPx, 496);
VERLANTO_FIELD(TprojectCFG, HeightPx, 504);
VERLANTO_FIELD(TprojectCFG, CanvasScale, 512);
VERLANTO_FIELD(TprojectCFG, searchDone, 520);

// Search priorities: 0, 1 and 2 are filled in that order, NoFill never.
constexpr std::int32_t PriorityNoFill = 3;

// Holds one grid or ring cell in 2664 bytes, of which ICinfo takes 2484 (offsets 168 to 2652).
struct TCell {
    std::int32_t CellX;
    std::int32_t CellY;
    std::int32_t CellAID;
    std::int32_t TileID; // index into the project library, -1 for none
    std::int32_t CellShape;
    TRectF CellRectReal; // mosaic units
    TRectF CellRect;     // CellRectReal times CanvasScale
    // NewTypeCell and enable are kept as 0 or 1 when loaded.
    bool NewTypeCell;
    std::uint8_t Padding0[3];
    // On load the centre, both rectangles and up to Count outline points must be finite and at
    // most 1e6 from 0.
    TPointF CellCenterReal;
    Tpoly CellPolyReal;
    std::uint8_t Padding1[4];
    // A loaded Rotate must be finite, though it has no range limit.
    double Rotate; // radians
    TimgColorInfo ICinfo;
    std::int32_t SplitLevel;
    std::int32_t PriLevel;
    bool enable;
    std::uint8_t Padding2[3];
};
VERLANTO_RECORD(TCell, 2664);
VERLANTO_FIELD(TCell, CellX, 0);
VERLANTO_FIELD(TCell, CellY, 4);
VERLANTO_FIELD(TCell, CellAID, 8);
VERLANTO_FIELD(TCell, TileID, 12);
VERLANTO_FIELD(TCell, CellShape, 16);
VERLANTO_FIELD(TCell, CellRectReal, 20);
VERLANTO_FIELD(TCell, CellRect, 36);
VERLANTO_FIELD(TCell, NewTypeCell, 52);
VERLANTO_FIELD(TCell, CellCenterReal, 56);
VERLANTO_FIELD(TCell, CellPolyReal, 64);
VERLANTO_FIELD(TCell, Rotate, 160);
VERLANTO_FIELD(TCell, ICinfo, 168);
VERLANTO_FIELD(TCell, SplitLevel, 2652);
VERLANTO_FIELD(TCell, PriLevel, 2656);
VERLANTO_FIELD(TCell, enable, 2660);

// Holds the search and render options, 64 bytes, stored in each file right after the pattern. Its
// seven Boolean fields are kept as 0 or 1 on load.
struct TRenderOptions {
    bool UseAll;
    bool RepeatMaxOn;
    bool RepeatRadiusOn;
    std::uint8_t Padding0[1];
    std::int32_t RepeatMax;
    std::int32_t RepeatRadius;
    std::int32_t RandomLevel;
    float WeightL;
    float WeightC;
    bool DitherOn;
    std::uint8_t Padding1[3];
    float DitherLevel; // 0 to 1
    bool ScanlineSearch;
    bool RgbMatch;
    bool MainImageBackground;
    std::uint8_t Padding2[1];
    TAlphaColor GroutColor;
    double AlphaBlend;
    double ColorAdjust;
    // The eight reserved bytes bring the record to 64.
    std::uint8_t Reserved[8];
};
VERLANTO_RECORD(TRenderOptions, 64);
VERLANTO_FIELD(TRenderOptions, UseAll, 0);
VERLANTO_FIELD(TRenderOptions, RepeatMaxOn, 1);
VERLANTO_FIELD(TRenderOptions, RepeatRadiusOn, 2);
VERLANTO_FIELD(TRenderOptions, RepeatMax, 4);
VERLANTO_FIELD(TRenderOptions, RepeatRadius, 8);
VERLANTO_FIELD(TRenderOptions, RandomLevel, 12);
VERLANTO_FIELD(TRenderOptions, WeightL, 16);
VERLANTO_FIELD(TRenderOptions, WeightC, 20);
VERLANTO_FIELD(TRenderOptions, DitherOn, 24);
VERLANTO_FIELD(TRenderOptions, DitherLevel, 28);
VERLANTO_FIELD(TRenderOptions, ScanlineSearch, 32);
VERLANTO_FIELD(TRenderOptions, RgbMatch, 33);
VERLANTO_FIELD(TRenderOptions, MainImageBackground, 34);
VERLANTO_FIELD(TRenderOptions, GroutColor, 36);
VERLANTO_FIELD(TRenderOptions, AlphaBlend, 40);
VERLANTO_FIELD(TRenderOptions, ColorAdjust, 48);

// The wizard's defaults.
TRenderOptions DefaultRenderOptions();

// The one process-wide options record: filled by the wizard, carried by project files.
extern TRenderOptions RenderOptions;
