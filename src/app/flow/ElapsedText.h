#pragma once
// The wizard's elapsed-time labels: a preview reads "Cell12 ReadC2-340  Draw95" on the "Cell
// Preview" page, Create Mosaic "ReadColor210  Render1830  Draw640" on the "Render Option" page.

#include "app/flow/NewMosaic.h"

#include <QString>

// The text a finished stage appends to its label.
QString ElapsedPiece(MosaicStage stage, qint64 milliseconds);

// Whether the stage's time goes to the preview's label rather than to Create Mosaic's.
bool IsPreviewStage(MosaicStage stage);
