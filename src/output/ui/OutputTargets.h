#pragma once
// What the output windows read and where they reach the rest of the program: the project and its
// library, what the drawing of pages needs, the main view's pictures; the program's long work, the
// wizard's creation, the desktop's opening of files and the program's settings.

#include "base/IoResult.h"
#include "base/Progress.h"
#include "engine/MosaicProject.h"
#include "output/DrawInputs.h"
#include "pattern/ShapeDraw.h"
#include "tilelib/TileLib.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QSettings;
class TileStock;

struct OutputTargets {
    TMosaicProject& project;
    TTilelib& library; // the project library; "Render Mosaic" changes its enable flags
    const TRenderOptions& options;
    const QImage& mainImage; // the cropped source at half the mosaic's pixel size
    const double& mainImageScale;
    const ShapeMaskSet& shapeMasks;
    float& idTextSize;           // tile number text size, shared with the main view's number views
    const QImage& mainThumbnail; // the main view's overview, made when a project is opened
    const QImage& viewPicture;   // what the main view shows now
    const TileStock* stock;      // the caps the user owns, if known

    // The drawing inputs with numbers of textSize.
    DrawInputs drawInputs(float textSize) const {
        return {project, library, options, mainImage, mainImageScale, shapeMasks, textSize};
    }
};

using OutputJob = std::function<IoResult(const Progress& progress)>;
using OutputListener = std::function<void(int percent, const QString& detail)>;
using OutputDone = std::function<void(const IoResult& result)>;

struct OutputHost {
    // Runs job on the program's worker thread while nothing else may change the project; listener
    // hears its progress and done its result on the windows' thread. A failure that is no cancel
    // has been shown to the user when done runs. False, starting nothing, while other work runs.
    std::function<bool(OutputJob job, OutputListener listener, OutputDone done)> runLongWork;
    // The wizard's creation again with its current settings and only the switched-on tiles, drawn
    // into the main view with the main progress bar; then done. False when it does not start:
    // other work runs, or the user keeps hand edits that are not saved.
    std::function<bool(OutputDone done)> renderMosaic;
    // Opens a file or a folder with the desktop's default program.
    std::function<void(const QString& path)> open;
    // The program's settings, which keep the robot's feeder table.
    std::function<std::unique_ptr<QSettings>()> settings;
    QString userProjects; // where dialogs start for a project without a folder
};
