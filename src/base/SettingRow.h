#pragma once
// One number a user sets: its caption, range, default and unit. Tables of these rows feed the
// checks, the command-line options and their help, and the windows' spin boxes, so that every
// limit is written once.

#include <QString>

#include <cmath>

// value with at most decimals decimals and no trailing zeros: "0.795", "20", "31.26".
inline QString DecimalText(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

struct SettingRow {
    const char* option;  // command-line option name ("cap-size"); nullptr when a combined option
                         // sets it
    const char* caption; // the window's caption ("Cap Size (Pixel)")
    double minimum;
    double maximum;
    double defaultValue;
    int decimals = 0;             // 0: whole numbers
    double step = 1;              // a spin box's single step
    const char* unit = "";        // shown after values ("pixel", "%"); "" for none
    bool minimumExcluded = false; // the minimum itself is refused: the value must lie above it
    bool switchable = false;      // a check box switches the setting off ("Limit Max tile count")
    bool defaultOn = true;        // whether a switchable setting starts switched on

    // Whether value lies in the range (a whole number for whole-number rows).
    bool accepts(double value) const {
        if (!(value <= maximum) || !(minimumExcluded ? value > minimum : value >= minimum))
            return false;
        return decimals > 0 || value == std::trunc(value);
    }

    // The smallest value a spin box offers: the minimum, or one step above an excluded one.
    double lowestValue() const {
        return minimumExcluded ? minimum + std::pow(10.0, -decimals) : minimum;
    }

    // A value as the row shows it: at most the row's decimals, no trailing zeros ("0.795").
    QString valueText(double value) const { return DecimalText(value, decimals); }

    // The default as help texts give it: "50", "off".
    QString defaultText() const {
        return switchable && !defaultOn ? QStringLiteral("off") : valueText(defaultValue);
    }

    // "0.1 to 400", "above 0 to 400".
    QString rangeText() const {
        return QStringLiteral("%1%2 to %3")
            .arg(minimumExcluded ? QStringLiteral("above ") : QString(), valueText(minimum),
                 valueText(maximum));
    }

    // "Cap Size (Pixel) must lie between 0.1 and 400 (got 500)."; nothing for an accepted value.
    QString problem(double value) const {
        if (accepts(value)) return {};
        if (decimals == 0 && std::isfinite(value) && value != std::trunc(value))
            return QStringLiteral("%1 must be a whole number (got %2).")
                .arg(QLatin1String(caption), QString::number(value, 'g', 12));
        const QString between = minimumExcluded ? QStringLiteral("above %1 and up to %2")
                                                : QStringLiteral("between %1 and %2");
        return QStringLiteral("%1 must lie %2 (got %3).")
            .arg(QLatin1String(caption), between.arg(valueText(minimum), valueText(maximum)),
                 QString::number(value, 'g', 12));
    }
};

// Sets up a QSpinBox or QDoubleSpinBox (or anything with their setters) from a row: range,
// decimals, step and the default value. The unit stays with the caption, as the windows show it.
template <typename SpinBox> void ConfigureSpinBox(SpinBox& box, const SettingRow& row) {
    if constexpr (requires { box.setDecimals(row.decimals); }) {
        box.setDecimals(row.decimals);
        box.setRange(row.lowestValue(), row.maximum);
        box.setSingleStep(row.step);
        box.setValue(row.defaultValue);
    } else {
        box.setRange(static_cast<int>(row.lowestValue()), static_cast<int>(row.maximum));
        box.setSingleStep(static_cast<int>(row.step));
        box.setValue(static_cast<int>(row.defaultValue));
    }
}
