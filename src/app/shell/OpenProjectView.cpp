#include "app/shell/OpenProjectView.h"

#include "app/flow/NewMosaic.h"
#include "app/flow/ProjectFolder.h"
#include "app/flow/Session.h"
#include "app/shell/MainThumbnail.h"
#include "base/ShortText.h"
#include "output/DrawModes.h"

#include <QFileInfo>

IoResult OpenProjectView(Session& session, const QString& projectFile, double screenScale,
                         OpenedView& view, const Progress& progress) {
    const bool wasRendered = session.project.Rendered;
    QImage picture;
    IoResult result = OpenProject(session, projectFile);
    if (result) {
        // Opening marks the project as rendered; that holds only once its picture is drawn.
        session.project.Rendered = wasRendered;
        result = DrawProjectView(session, dmFinal, picture, progress, screenScale);
    }
    if (!result) {
        session.project.Rendered = wasRendered;
        return result;
    }
    view.thumbnail = MakeMainThumbnail(picture);
    view.picture = std::move(picture);
    // The project lives where it was opened from, also when its folder was moved or copied since
    // it was saved: later saves, guide cards and "Show Project Folder" go there.
    AssignText(session.project.cfg.RootPath, QFileInfo(projectFile).absolutePath());
    session.project.Rendered = true;
    return {};
}
