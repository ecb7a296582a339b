#include "app/shell/ViewZoom.h"

#include <QLocale>

#include <algorithm>

double ViewZoom(double position) {
    return position / 100;
}

QString MainScaleText(double position) {
    return QStringLiteral("Scale: ") + QLocale().toString(ViewZoom(position), 'f', 2);
}

double StepScalePosition(double position, double steps) {
    return std::clamp(position + steps * ScaleTrackBar::KeyStep, ScaleTrackBar::Minimum,
                      ScaleTrackBar::Maximum);
}
