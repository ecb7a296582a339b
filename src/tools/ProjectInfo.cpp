/*
 * Builds the project information lines. First come the sizes of the mosaic, its picture and its
 * grid. When the library uses inches or millimetres, the tile size, the gap size and the real size
 * follow. MosaicRealSize turns mosaic units into the library's unit through the ratio of tile size
 * to cell size.
 */
#include "tools/ProjectInfo.h"

#include "tools/InfoText.h"

#include <QLocale>

#include <algorithm>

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
    // The product is computed in 64 bits, so a large grid's tile count does not wrap.
    lines << QStringLiteral("Mosaic contains %1 x %2 = %3 Tiles.")
                 .arg(cfg.Vcc)
                 .arg(cfg.Hcc)
                 .arg(static_cast<qint64>(cfg.Vcc) * cfg.Hcc);
    const QString unit = unitSuffix(library.SizeUnit);
    // Any other unit gives no tile, gap or real size lines at all.
    if (!unit.isEmpty()) {
        lines << QStringLiteral("Tile Size: ") + n(library.Widthf) + QStringLiteral("x") +
                     n(library.Heightf) + unit;
        lines << QStringLiteral("Gap Size: ") + n(cfg.CellgapwdF) + QStringLiteral("x") +
                     n(cfg.CellgaphtF) + unit;
        // Left out when MosaicRealSize has no sizes to work from.
        if (const QString real = MosaicRealSize(cfg, library); !real.isEmpty())
            lines << QStringLiteral("Real size: ") + real;
    }
    return lines;
}

QString MosaicRealSize(const TprojectCFG& cfg, const TtileLibCfg& library) {
    // A zero or negative size would divide by zero or give negative lengths, so no real size is
    // shown.
    if (!(cfg.CellWdf > 0 && cfg.CellHtf > 0 && library.Widthf > 0 && library.Heightf > 0))
        return {};
    // Each cell becomes one tile: a mosaic 1000 wide with cells 10 wide and tiles of 20 mm gives
    // 2000 mm.
    const double width = cfg.FullWidthF * library.Widthf / cfg.CellWdf;
    const double height = cfg.FullHeightF * library.Heightf / cfg.CellHtf;
    double perShownUnit = 1;
    int decimals = 1;
    QString unit;
    switch (library.SizeUnit) {
    case TileUnitMillimetre:
        // The larger side picks the unit, so both sides share it: 2000 x 1000 mm shows "2.00 m x
        // 1.00 m", and 800 x 600 mm shows "80.0 cm x 60.0 cm".
        if (std::max(width, height) >= 1000) {
            perShownUnit = 1000;
            decimals = 2;
            unit = QStringLiteral(" m");
        } else {
            perShownUnit = 10;
            unit = QStringLiteral(" cm");
        }
        break;
    case TileUnitInch:
        unit = QStringLiteral(" in");
        break;
    default:
        return {};
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto shown = [&](double value) {
        return locale.toString(value / perShownUnit, 'f', decimals) + unit;
    };
    return shown(width) + QStringLiteral(" x ") + shown(height);
}
