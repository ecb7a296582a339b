/*
 * Places the desktop's windows: centres a window on its owner's frame or on its screen's free
 * area, and gives it tool-window flags.
 */
#include "app/desktop/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void CenterOn(QWidget* window, const QWidget* owner) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    window->move(frame.topLeft());
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    // A window that is on no screen is left where it is.
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void MakeToolWindow(QWidget* window, bool staysOnTop) {
    Qt::WindowFlags flags = Qt::Tool;
    if (staysOnTop) flags |= Qt::WindowStaysOnTopHint;
    window->setWindowFlags(flags);
}
