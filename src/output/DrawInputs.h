#pragma once
// Everything a drawing of the project reads besides its target: the project, the library in use,
// the render options, the working source picture with its scale, the shape masks of the pattern
// and the tile number text size. The program keeps these as long-lived objects; drawing gets them
// here instead of reaching for them.

#include "engine/MosaicProject.h"
#include "pattern/ShapeDraw.h"
#include "tilelib/TileLib.h"

#include <QImage>

// How the final picture is prepared. The picture is the same for every setting; they only trade
// memory and cores for time.
struct FinalPictureSpeed {
    int threads = 0;    // cells prepared at once; 0 takes every core
    bool caches = true; // read and crop each photo once, stretch each shape mask once
};

struct DrawInputs {
    const TMosaicProject& project;
    const TTilelib& library;
    const TRenderOptions& options;
    const QImage& mainImage;        // the cropped source at half the mosaic's pixel size
    double mainImageScale;          // width of mainImage divided by WidthPx
    const ShapeMaskSet& shapeMasks; // one mask per pattern group position
    float idTextSize;               // tile number text height (PlanSettings.FontSize)
    FinalPictureSpeed speed{};
    // Where the final picture's tiles come from: 0 reads each tile's prepared photo and prepares
    // it at four times the cell's pixel size; a side above 0 makes every tile from the 8 x 8
    // colour grid of its description, stretched to that many pixels across, and reads no file
    // (small pictures that must be quick, such as the ones the quality score measures).
    int descriptionTileSide = 0;
};

// inputs with other render options.
inline DrawInputs WithOptions(const DrawInputs& inputs, const TRenderOptions& options) {
    return {inputs.project,    inputs.library,        options,
            inputs.mainImage,  inputs.mainImageScale, inputs.shapeMasks,
            inputs.idTextSize, inputs.speed,          inputs.descriptionTileSide};
}
