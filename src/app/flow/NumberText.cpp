/*
 * Formats numbers for display: two fixed decimals in the user's locale, and truncated whole
 * percents.
 */
#include "app/flow/NumberText.h"

#include <QLocale>

#include <cmath>

QString FormatNumber(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

QString WholePercentText(double percent) {
    return QStringLiteral("%1%").arg(static_cast<qint64>(std::trunc(percent)));
}
