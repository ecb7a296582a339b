#pragma once
// Where the desktop's windows appear.

class QWidget;

// Moves window so that its centre lies on the centre of owner's frame.
void CenterOn(QWidget* window, const QWidget* owner);

// Moves window to the centre of the screen it is on.
void CenterOnScreen(QWidget* window);

// The flags of a tool window owned by another window, optionally kept above all others.
void MakeToolWindow(QWidget* window, bool staysOnTop);
