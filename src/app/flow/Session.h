#pragma once
// The long-lived objects of one run of the program: created once, reused for every new or opened
// project. The wizard, the main window and the headless commands all work on one session.

#include "app/flow/CellLayout.h"
#include "app/flow/SourcePicture.h"
#include "engine/GoodTileList.h"
#include "engine/MosaicProject.h"
#include "engine/ProjectTypes.h"
#include "pattern/ShapeDraw.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileStock.h"

#include <QImage>

#include <optional>

// The number text size of the number views while nothing else has set it.
constexpr float DefaultIdTextSize = 18;

struct Session {
    TMosaicProject project;
    TTilelib projectLibrary; // the library the engine, the drawing and the outputs read
    TTilelib editedLibrary;  // the library of the library windows
    TileStock projectStock;  // the caps the user owns of the project library's tiles, if known
    TGoodTileList candidates;
    TGoodTileList pickerCandidates;
    // The options of this session's run, copied from the process-wide RenderOptions that the
    // windows edit when a run starts, so a running worker never sees a half-edited record.
    TRenderOptions options = RenderOptions;
    SourcePicture source;
    QImage mainImage; // the cropped source at half the mosaic's pixel size
    double mainImageScale = 0;
    ShapeMaskSet shapeMasks;
    QImage mosaicPicture;                 // what the main view shows
    QImage mainThumbnail;                 // the main view's overview, made when a project is opened
    float idTextSize = DefaultIdTextSize; // tile number text height of the number views
    // The settings the cells were last laid out for; none before the first layout.
    std::optional<CellLayoutKey> laidOut;
};
