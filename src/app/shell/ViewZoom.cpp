/*
 * Converts between track bar positions and display zoom; every position these functions return is
 * clamped to the track bar's range.
 */
#include "app/shell/ViewZoom.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

double ViewZoom(double position) {
    return position / 100;
}

QString MainScaleText(double position) {
    return QStringLiteral("Scale: ") + QLocale().toString(ViewZoom(position), 'f', 2);
}

double StepScalePosition(double position, double steps) {
    // One key step up from 100 gives 125, and two give 156.25; a Ctrl wheel notch (steps 0.5) from
    // 100 gives about 111.8.
    return std::clamp(position * std::pow(ScaleTrackBar::KeyFactor, steps), ScaleTrackBar::Minimum,
                      ScaleTrackBar::Maximum);
}

double FitScalePosition(QSizeF pictureSize, QSizeF room) {
    if (pictureSize.isEmpty() || room.isEmpty()) return ScaleTrackBar::ActualSize;
    // The smaller ratio wins, so both sides fit: a 2000x1000 picture in an 800x600 room gives
    // min(0.4, 0.6) = 0.4.
    const double zoom =
        std::min(room.width() / pictureSize.width(), room.height() / pictureSize.height());
    // Down to whole track bar steps, so the zoomed drawing is never larger than the room.
    const double steps = std::floor(zoom * 100 * ScaleTrackBar::StepsPerPosition);
    // Continuing that example: 0.4 * 100 * 100 floors to 4000 steps, which is position 40.
    return std::clamp(steps / ScaleTrackBar::StepsPerPosition, ScaleTrackBar::Minimum,
                      ScaleTrackBar::Maximum);
}
