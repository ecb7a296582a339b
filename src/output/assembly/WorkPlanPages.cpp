/*
 * Draws work plan pages and saves them as JPEG pictures. WriteWorkPlanPages walks the page grid
 * row by row and gives each page its slice of the overall progress. WriteWorkPlanPage draws a page
 * with DrawWorkPlanPage and saves it into the folder. Drawing copies the inputs with the plan's
 * font size and hands the page's rectangle in cell coordinates to Draw_CellsByRange.
 */
#include "output/assembly/WorkPlanPages.h"

#include "output/CellLoops.h"
#include "output/DrawModes.h"
#include "output/PictureFile.h"

#include <QDir>
#include <QPainter>

IoResult DrawWorkPlanPage(const DrawInputs& inputs, const TPlanSettings& settings,
                          bool fillTileColor, PageIndex page, QImage& picture,
                          const Progress& progress) {
    picture = QImage(settings.PagePxWidth, settings.PagePxHeight, QImage::Format_RGB32);
    // A 4000 x 4000 page at 4 bytes per pixel needs 64 MB; a null image means the allocation
    // failed, and that is reported instead of drawing.
    if (picture.isNull())
        return IoResult::failure(QStringLiteral("There is not enough memory for a %1 x %2 page.")
                                     .arg(settings.PagePxWidth)
                                     .arg(settings.PagePxHeight));
    picture.fill(Qt::white);
    // A copy, so the caller's inputs keep their own text size while the plan numbers use FontSize.
    DrawInputs numbered = inputs;
    numbered.idTextSize = settings.FontSize;
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    return Draw_CellsByRange(numbered, canvas, WorkPlanPageRect(settings, page),
                             fillTileColor ? dmTileIdColor : dmTileIdOutline, settings.PageScale,
                             progress);
}

IoResult WriteWorkPlanPage(const DrawInputs& inputs, const TPlanSettings& settings,
                           bool fillTileColor, PageIndex page, const QString& folder,
                           const Progress& progress) {
    QImage picture;
    if (IoResult drawn = DrawWorkPlanPage(inputs, settings, fillTileColor, page, picture, progress);
        !drawn)
        return drawn;
    return SaveMosaicPicture(picture, QDir(folder).filePath(WorkPlanPageFileName(page)));
}

IoResult WriteWorkPlanPages(const DrawInputs& inputs, const TPlanSettings& settings,
                            bool fillTileColor, const QString& folder, const Progress& progress) {
    const int pages = settings.PagesH * settings.PagesV;
    for (int y = 0; y < settings.PagesV; ++y)
        for (int x = 0; x < settings.PagesH; ++x) {
            // done counts the pages already finished. With 3 x 3 pages, page (1, 1) has done = 4
            // and gets the progress slice 44 to 55.
            const int done = y * settings.PagesH + x;
            // Cancellation is checked only between pages; within a page it rests with the
            // drawing's own progress.
            if (progress.cancelled()) return IoResult::cancel();
            const PageIndex page{x, y};
            const Progress pageProgress = progress.part(
                done * 100 / pages, (done + 1) * 100 / pages, WorkPlanPageFileName(page));
            if (IoResult written =
                    WriteWorkPlanPage(inputs, settings, fillTileColor, page, folder, pageProgress);
                !written)
                return written;
        }
    progress.report(100);
    return {};
}
