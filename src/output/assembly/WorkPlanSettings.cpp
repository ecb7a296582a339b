/*
 * Turns the work plan controls into page settings and supplies the page geometry, file names and
 * texts the window uses. ValidateWorkPlanControls must pass first, since Workplan_UpdateSettings
 * divides by the page counts. The resulting PageWidth, PageHeight and PageScale then drive
 * WorkPlanPageRect and the drawing.
 */
#include "output/assembly/WorkPlanSettings.h"

#include "output/NumberText.h"

#include <algorithm>

std::optional<QString> ValidateWorkPlanControls(const WorkPlanControls& controls) {
    if (controls.pagesH < 1 || controls.pagesV < 1)
        return QStringLiteral("The page counts must be at least 1.");
    if (std::find(std::begin(WorkPlanPageSizes), std::end(WorkPlanPageSizes),
                  controls.pagePixels) == std::end(WorkPlanPageSizes))
        return QStringLiteral("The page size must be 1000, 2000 or 4000 pixels.");
    return std::nullopt;
}

TPlanSettings Workplan_UpdateSettings(const WorkPlanControls& controls, const TprojectCFG& cfg) {
    TPlanSettings s{};
    s.ColorCount = controls.colorCount;
    s.PagesH = controls.pagesH;
    s.PagesV = controls.pagesV;
    // Each page covers an equal share of the mosaic: a 300 x 150 mosaic on 3 x 3 pages gives pages
    // of 100 x 50 cell units.
    s.PageWidth = cfg.FullWidthF / s.PagesH;
    s.PageHeight = cfg.FullHeightF / s.PagesV;
    s.PagePxWidth = controls.pagePixels;
    s.PagePxHeight = controls.pagePixels;
    // The smaller ratio keeps the whole page area on the square picture. 1000 pixels give min(1000
    // / 100, 1000 / 50) = 10, so the area fills 1000 x 500 and the lower half stays white.
    s.PageScale = std::min(s.PagePxWidth / s.PageWidth, s.PagePxHeight / s.PageHeight);
    s.FontSize = controls.fontSize;
    return s;
}

QString WorkPlanZoomText(int zoomValue) {
    return QStringLiteral("Scale: ") + RegionalFixed2(zoomValue / 100.0);
}

PageIndex ClampToLastPage(const TPlanSettings& settings, PageIndex page) {
    return {std::min(page.x, settings.PagesH - 1), std::min(page.y, settings.PagesV - 1)};
}

std::optional<PageIndex> ParsePageBoxes(const QString& xText, const QString& yText,
                                        QString& message) {
    bool xOk = false;
    bool yOk = false;
    const int x = xText.trimmed().toInt(&xOk);
    const int y = yText.trimmed().toInt(&yOk);
    if (xOk && yOk) return PageIndex{x, y};
    // When both texts fail, the X text is the one named.
    message = QStringLiteral("'%1' is not a valid integer value.").arg(xOk ? yText : xText);
    return std::nullopt;
}

TRectF WorkPlanPageRect(const TPlanSettings& settings, PageIndex page) {
    // Page (1, 0) of 100 x 50 pages spans 100 to 200 across and 0 to 50 down.
    return {static_cast<float>(settings.PageWidth * page.x),
            static_cast<float>(settings.PageHeight * page.y),
            static_cast<float>(settings.PageWidth * (page.x + 1)),
            static_cast<float>(settings.PageHeight * (page.y + 1))};
}

QString WorkPlanPageFileName(PageIndex page) {
    return QStringLiteral("WorkPlan_Page Y%1X%2.jpg").arg(page.y).arg(page.x);
}
