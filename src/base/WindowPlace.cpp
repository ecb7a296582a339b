/*
 * Computes a tool window's corner from plain rectangles. It starts from a remembered spot that
 * still touches the screen, or else a spot beside the owner. The frame is then pulled onto the
 * screen and pushed below the menu bar.
 */
#include "base/WindowPlace.h"

#include <algorithm>

namespace {

// Moves frame into screen as far as its size allows (the top-left corner wins).
QRect keptOnScreen(QRect frame, const QRect& screen) {
    frame.moveLeft(
        std::max(screen.left(), std::min(frame.left(), screen.right() - frame.width() + 1)));
    frame.moveTop(
        std::max(screen.top(), std::min(frame.top(), screen.bottom() - frame.height() + 1)));
    return frame;
}

// A frame over the menu bar moves down just below it.
QRect clearOfMenuBar(QRect frame, const QRect& menuBar) {
    if (!menuBar.isEmpty() && frame.intersects(menuBar)) frame.moveTop(menuBar.bottom() + 1);
    return frame;
}

QRect besideOwner(const ToolWindowSpace& space, QSize size) {
    const QRect right(QPoint(space.owner.right() + 1, space.owner.top()), size);
    if (space.screen.contains(right)) return right;
    const QRect left(QPoint(space.owner.left() - size.width(), space.owner.top()), size);
    if (space.screen.contains(left)) return left;
    // The centred frame may reach past the screen; keptOnScreen pulls it back afterwards.
    QRect centred(QPoint(), size);
    centred.moveCenter(space.owner.center());
    return centred;
}

} // namespace

QPoint ToolWindowPosition(const ToolWindowSpace& space, QSize frame,
                          std::optional<QPoint> remembered) {
    QRect placed;
    // Even a sliver of overlap keeps the remembered spot; keptOnScreen then brings the rest in.
    if (remembered && space.screen.intersects(QRect(*remembered, frame)))
        placed = QRect(*remembered, frame);
    else
        placed = besideOwner(space, frame);
    return clearOfMenuBar(keptOnScreen(placed, space.screen), space.menuBar).topLeft();
}
