#pragma once
// The scale track bar of the main window: its position (10 to 100) is the main view's display
// zoom in percent. The zoom only scales what is shown; drawing sizes and hit tests keep their
// own scale.

#include <QString>

namespace ScaleTrackBar {
constexpr double Minimum = 10;
constexpr double Maximum = 100;
constexpr double Start = 94.139533996582;
// The track bar moves in hundredths of a position, so the start position is kept.
constexpr int StepsPerPosition = 100;
// How far Ctrl++ and Ctrl+- move it; a wheel notch with Ctrl moves half of that.
constexpr double KeyStep = 10;
} // namespace ScaleTrackBar

// The display zoom of a track bar position.
double ViewZoom(double position);

// "Scale: " and the zoom in "%4.2f" with the decimal separator of the user's regional settings,
// for example "Scale: 0.10" at the minimum.
QString MainScaleText(double position);

// The position after steps of KeyStep (negative: smaller), kept within the track bar's range.
double StepScalePosition(double position, double steps);
