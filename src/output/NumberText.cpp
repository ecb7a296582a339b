/*
 * Turns numbers into the text the windows show: two decimals with the default locale's decimal
 * separator and no grouping, so 1234.5 reads as 1234.50 or 1234,50.
 */
#include "output/NumberText.h"

#include <QLocale>

QString RegionalFixed2(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

QString MosaicSizeLabel(const TprojectCFG& cfg, const QString& unitText) {
    return QStringLiteral("Mosaic size: ") + RegionalFixed2(cfg.FullWidthF) +
           QStringLiteral(" x ") + RegionalFixed2(cfg.FullHeightF) + unitText;
}
