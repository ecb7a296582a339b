#pragma once
// The wheel over a zoomable view: with Ctrl held down it zooms the view, otherwise the scroll area
// around the view scrolls.

#include <QWheelEvent>

#include <optional>

// The notches (up is positive) of a wheel turned with Ctrl held down, the event accepted; nothing
// for any other turn, the event ignored so that it reaches the scroll area.
inline std::optional<double> ZoomWheelNotches(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return std::nullopt;
    }
    event->accept();
    return event->angleDelta().y() / 120.0;
}
