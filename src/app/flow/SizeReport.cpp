/*
 * Turns the project's derived sizes into the wizard's label, a too-big flag and a summary of
 * lines. Lengths are shown with FormatNumber and the project's unit text, and pixel sizes as whole
 * numbers. When the size is too big, an error line comes first.
 */
#include "app/flow/SizeReport.h"

#include "app/flow/NumberText.h"
#include "app/flow/WizardSettings.h"
#include "engine/MosaicProject.h"

SizeReport MakeSizeReport(const TMosaicProject& project) {
    const TprojectCFG& cfg = project.cfg;
    const QString unit = QString::fromStdString(project.SizeUnitStr);
    // The cast drops the fraction, so a pixel size of 1234.7 shows as "1234".
    const auto whole = [](double v) { return QString::number(static_cast<qint64>(v)); };
    // The label and the flag come from the wizard's own helpers, so they match the size checks
    // elsewhere; the lines start empty.
    SizeReport report{MosaicSizeText(cfg), MosaicTooBig(cfg), {}};
    // The error line goes before the summary so it is the first thing read.
    if (report.tooBig)
        report.lines << QStringLiteral("ERROR! Mosaic Size is limited to 8000x8000 pixels");
    // The unit text is placed straight after the second number with no space added.
    report.lines << QStringLiteral("Tile Size %1 x %2%3")
                        .arg(FormatNumber(cfg.CellWdf), FormatNumber(cfg.CellHtf), unit)
                 << QStringLiteral("Gap Size %1 x %2%3")
                        .arg(FormatNumber(cfg.CellgapwdF), FormatNumber(cfg.CellgaphtF), unit)
                 << QStringLiteral("Tile Count %1").arg(project.GetProjectCellCount())
                 << QStringLiteral("Mosaic Size %1 x %2%3")
                        .arg(FormatNumber(cfg.FullWidthF), FormatNumber(cfg.FullHeightF), unit)
                 << QStringLiteral("-------")
                 << QStringLiteral("Full Image Size %1 x %2Pixels")
                        .arg(whole(cfg.FullWidthPX), whole(cfg.FullHeightpx))
                 << QStringLiteral("Preview Canvas Size %1 x %2Pixels")
                        .arg(whole(cfg.WidthPx), whole(cfg.HeightPx))
                 << QStringLiteral("Max Pixel Size is limited to 8192 (the DirectX 10 limit).");
    return report;
}
