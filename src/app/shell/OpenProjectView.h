#pragma once
// Opening a project for the main view: the project folder is read and its final picture drawn,
// all of which may run on a worker thread while the windows leave the session alone.

#include "base/IoResult.h"
#include "base/Progress.h"

#include <QImage>
#include <QString>

struct Session;

// What an opened project shows: the final picture and its overview thumbnail.
struct OpenedView {
    QImage picture;
    QImage thumbnail;
};

// OpenProject, then the final picture drawn at the project's preview scale with screenScale
// device pixels per logical pixel, and its thumbnail. The project's folder becomes the one it was
// opened from, wherever it was saved. The project counts as rendered only once
// all of that has succeeded; on a failure or a stop the rendered flag keeps the value it had
// before, view is left alone, and what was read so far stays (as a failed open does).
IoResult OpenProjectView(Session& session, const QString& projectFile, double screenScale,
                         OpenedView& view, const Progress& progress = {});
