#pragma once
// Work plan pages: the mosaic cut into a grid of pages, each a picture of its cells with the
// number of the tile that belongs in each, over the tile's colour or over the plain outline.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "output/DrawInputs.h"
#include "output/assembly/WorkPlanSettings.h"

#include <QImage>
#include <QString>

// Makes picture a white PagePxWidth x PagePxHeight page and draws the cells that touch the page's
// rectangle at PageScale, numbered in FontSize (with their tile colour when fillTileColor is set),
// and a frame around the page's area. Cells crossing the page's edge are cut at the picture's edge.
IoResult DrawWorkPlanPage(const DrawInputs& inputs, const TPlanSettings& settings,
                          bool fillTileColor, PageIndex page, QImage& picture,
                          const Progress& progress = {});

// Draws page and writes it as JPEG under its page file name into folder, replacing a file of that
// name.
IoResult WriteWorkPlanPage(const DrawInputs& inputs, const TPlanSettings& settings,
                           bool fillTileColor, PageIndex page, const QString& folder,
                           const Progress& progress = {});

// "Output All Page": every page, row by row and within a row column by column. A page that cannot
// be written stops the run with a message naming its file; the pages written before it stay.
IoResult WriteWorkPlanPages(const DrawInputs& inputs, const TPlanSettings& settings,
                            bool fillTileColor, const QString& folder,
                            const Progress& progress = {});
