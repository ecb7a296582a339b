#pragma once
// The scale track bar of the main window: its position (10 to 800) is the main view's display
// zoom in percent; past 100 single caps show large. The zoom only scales what is shown; drawing
// sizes and hit tests keep their own scale.

#include <QSizeF>
#include <QString>

namespace ScaleTrackBar {
constexpr double Minimum = 10;
constexpr double Maximum = 800;
// The position of the drawing's own size ("Actual Size").
constexpr double ActualSize = 100;
constexpr double Start = 94.139533996582;
// The track bar moves in hundredths of a position, so the start position is kept.
constexpr int StepsPerPosition = 100;
// Ctrl++ and Ctrl+- multiply the zoom by this factor or divide by it; a wheel notch with Ctrl
// does half of that (the square root).
constexpr double KeyFactor = 1.25;
} // namespace ScaleTrackBar

// The display zoom of a track bar position.
double ViewZoom(double position);

// "Scale: " and the zoom in "%4.2f" with the decimal separator of the user's regional settings,
// for example "Scale: 0.10" at the minimum.
QString MainScaleText(double position);

// The position after steps of KeyFactor (negative: smaller), kept within the track bar's range.
double StepScalePosition(double position, double steps);

// The largest position (in whole track bar steps) at which a drawing of pictureSize fits into
// room, kept within the track bar's range; ActualSize for an empty drawing or room.
double FitScalePosition(QSizeF pictureSize, QSizeF room);
