/*
 * Sets the grout colour in the render options. Draws the final picture into an image target that
 * starts with an empty size, then reads its size and bitmap back.
 */
#include "tools/GroutColor.h"

#include "output/DrawModes.h"
#include "output/DrawTarget.h"
#include "output/ProjectPicture.h"

void ApplyGroutColor(TRenderOptions& options, TAlphaColor colour) {
    options.GroutColor = colour;
    options.MainImageBackground = false;
}

FinalDrawing DrawFinalPicture(const DrawInputs& inputs, double scale, double screenScale,
                              const Progress& progress) {
    ImageTarget target({}, screenScale);
    FinalDrawing drawing;
    drawing.result = Draw_ToImage(inputs, dmFinal, target, scale, progress);
    // The size is read before the bitmap is moved out of the target.
    drawing.size = target.size();
    drawing.bitmap = std::move(target.bitmap());
    return drawing;
}
