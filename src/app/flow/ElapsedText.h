#pragma once
// The wizard's elapsed times: its labels show the time a preview or Create Mosaic took, "Time
// elapsed: 2.68 s"; the debug window gets each stage's time, "Cell12", " ReadC2-340", "  Draw95"
// for a preview, "ReadColor210", "  Render1830", "  Draw640" for Create Mosaic.

#include "app/flow/NewMosaic.h"

#include <QString>

// The debug window's line of a finished stage.
QString ElapsedPiece(MosaicStage stage, qint64 milliseconds);

// A label's text for the time the stages of its run took together.
QString ElapsedTotalText(qint64 milliseconds);

// Whether the stage's time goes to the preview's label rather than to Create Mosaic's.
bool IsPreviewStage(MosaicStage stage);
