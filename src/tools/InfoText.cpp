/*
 * Formats numbers and colours for the editing windows.
 */
#include "tools/InfoText.h"

#include <QLocale>

QString RegionalNumber(double value, int width) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2).rightJustified(width, u' ');
}

QString RgbText(TAlphaColor colour) {
    // Alpha in the top byte is ignored: 0xFF102030 gives "R16 G32 B48".
    return QStringLiteral("R%1 G%2 B%3")
        .arg((colour >> 16) & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg(colour & 0xFF);
}
