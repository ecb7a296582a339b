/*
 * Maps a real range onto a QSlider of 1000 integer steps while the exact double stays in value_;
 * values are converted only when the bar moves or is positioned.
 */
#include "app/desktop/FloatTrackBar.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Steps = 1000;
}

FloatTrackBar::FloatTrackBar(double minimum, double maximum, double value, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), maximum_(maximum), value_(value) {
    QSlider::setRange(0, Steps);
    QSlider::setValue(toPosition(value));
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        value_ = toValue(position);
        emit changed(value_);
    });
}

void FloatTrackBar::setValue(double value) {
    // Clamped but not snapped to a step; the blocker stops valueChanged from overwriting value_
    // with the rounded step, and changed is emitted once by hand.
    value_ = std::clamp(value, minimum_, maximum_);
    {
        const QSignalBlocker quiet(this);
        QSlider::setValue(toPosition(value_));
    }
    emit changed(value_);
}

double FloatTrackBar::toValue(int position) const {
    // With range 0 to 2, position 500 gives 1.0.
    return minimum_ + (maximum_ - minimum_) * position / Steps;
}

int FloatTrackBar::toPosition(double value) const {
    return static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * Steps));
}
