#include "tools/ProjectInfo.h"

#include "tools/InfoText.h"

namespace {

// The library's size unit as the size lines end, or nothing for a unit that gets no size lines.
QString unitSuffix(std::int32_t sizeUnit) {
    switch (sizeUnit) {
    case TileUnitInch:
        return QStringLiteral(" inch");
    case TileUnitMillimetre:
        return QStringLiteral(" mm");
    default:
        return {};
    }
}

} // namespace

QStringList ProjectInfo_Fill(const TMosaicProject& project, const TtileLibCfg& library) {
    const TprojectCFG& cfg = project.cfg;
    const auto n = [](double value) { return RegionalNumber(value); };
    QStringList lines;
    lines << QStringLiteral("Mosaic size: ") + n(cfg.FullWidthF) + QStringLiteral(" x ") +
                 n(cfg.FullHeightF) + QString::fromStdString(project.SizeUnitStr);
    lines << QStringLiteral("     Picture File size = ") + n(cfg.WidthPx) + QStringLiteral(" x ") +
                 n(cfg.HeightPx) + QStringLiteral(" pixels");
    lines << QStringLiteral("     Scale = ") + n(cfg.CanvasScale);
    lines << QStringLiteral("Mosaic contains %1 x %2 = %3 Tiles.")
                 .arg(cfg.Vcc)
                 .arg(cfg.Hcc)
                 .arg(static_cast<qint64>(cfg.Vcc) * cfg.Hcc);
    const QString unit = unitSuffix(library.SizeUnit);
    if (!unit.isEmpty()) {
        lines << QStringLiteral("Tile Size: ") + n(library.Widthf) + QStringLiteral("x") +
                     n(library.Heightf) + unit;
        lines << QStringLiteral("Gap Size: ") + n(cfg.CellgapwdF) + QStringLiteral("x") +
                     n(cfg.CellgaphtF) + unit;
    }
    return lines;
}
