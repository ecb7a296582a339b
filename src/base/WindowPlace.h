#pragma once
// Where a tool window of another window appears on the desktop, in global pixels of the frames.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// The desktop around a tool window: its owner's frame, the owner's menu bar (empty when it has
// none) and the usable area of the screen.
struct ToolWindowSpace {
    QRect owner;
    QRect menuBar;
    QRect screen;
};

// The top-left corner of a tool window's frame of size frame. A remembered corner is kept while
// the window is still (partly) on the screen; otherwise the window goes beside the owner, to the
// right or else to the left, or centred on it when neither side has room. The window never covers
// the owner's menu bar and stays on the screen as far as its size allows.
QPoint ToolWindowPosition(const ToolWindowSpace& space, QSize frame,
                          std::optional<QPoint> remembered);
