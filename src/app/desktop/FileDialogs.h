#pragma once
// The file and folder dialogs of the desktop windows. Each starts in the folder it showed last
// (remembered between runs) or in the given folder the first time.

#include "app/shell/DesktopSettings.h"

#include <QString>

class QWidget;

// The project to open, or empty when cancelled.
QString AskProjectToOpen(QWidget* parent, const QString& startFolder);

// A source picture to open, or empty when cancelled.
QString AskPictureToOpen(QWidget* parent, const QString& startFolder);

// A picture file to write: filters as "Name|pattern|..." with the extension of the chosen filter
// added to a name without one. Empty when cancelled.
struct SavePictureDialog {
    DialogFolder folder;
    QString filters;
    QString defaultExtension;
    QString defaultName; // may be empty
};
QString AskPictureToSave(QWidget* parent, const SavePictureDialog& dialog,
                         const QString& startFolder);

// A folder, or empty when cancelled.
QString AskFolder(QWidget* parent, const QString& caption, const QString& startFolder);
