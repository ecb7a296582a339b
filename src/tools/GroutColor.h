#pragma once
// Changing the grout colour of a drawn mosaic and drawing its final picture again.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"

#include <QImage>
#include <QSizeF>

// "Apply ": the gaps show colour from now on, also in a project drawn over the source picture.
void ApplyGroutColor(TRenderOptions& options, TAlphaColor colour);

// A final picture for the main view, as Draw_ToImage draws it.
struct FinalDrawing {
    QSizeF size;   // logical size
    QImage bitmap; // at the screen scale
    IoResult result;
};

// The final picture of the project at scale for a view of screenScale. It only reads what inputs
// refers to, so it may run on a worker thread while nothing changes those.
FinalDrawing DrawFinalPicture(const DrawInputs& inputs, double scale, double screenScale,
                              const Progress& progress = {});
