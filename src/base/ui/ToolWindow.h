#pragma once
// How the program's tool windows and dialogs behave on the desktop: owned by another window and
// kept above it only (not above every program), opened beside it where the user put them last,
// never over its menu bar, and closed by Esc.

class QWidget;

// Makes window, whose parent is its owner, such a tool window. Its object name keys the
// remembered place in the settings ("windowPlaces/<object name>").
void MakeOwnedToolWindow(QWidget* window);

// Esc closes window (through its close event, so a window may still refuse).
void CloseOnEscape(QWidget* window);
