#pragma once
// The pictures of the wizard's colour range view: what the project needs and what the library
// offers, each as three wheels (one per brightness) and as one wheel of hues.

#include <QImage>

#include <optional>

struct Session;

struct ColorRangeChartPair {
    QImage wide;   // three wheels, 1080 x 360
    QImage square; // one wheel, 360 x 360
};

struct ColorRangeCharts {
    // Only while the cells hold the colours of the current settings (no size change since the
    // last layout and sampling).
    std::optional<ColorRangeChartPair> project;
    ColorRangeChartPair library; // the project library, every tile
};

ColorRangeCharts MakeColorRangeCharts(const Session& session);
