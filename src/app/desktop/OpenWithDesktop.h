#pragma once
// Opening files, folders and web addresses from the windows.

class QString;
class QWidget;

// Opens target with the desktop's program for it; when there is none, a box over parent names
// the file or address so the user can open it by hand.
void OpenWithDesktop(QWidget* parent, const QString& target);
