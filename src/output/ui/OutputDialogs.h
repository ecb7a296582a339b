#pragma once
// The file and folder dialogs of the output windows. They are modal: the window waits for the
// answer.

#include <QString>

class QWidget;

// A file to write, proposed as name in folder; filter as "Name (*.ext)"; a name without an
// extension gets suffix. Empty when cancelled.
QString AskFileToSave(QWidget* parent, const QString& folder, const QString& name,
                      const QString& filter, const QString& suffix);

// A folder, or empty when cancelled.
QString AskOutputFolder(QWidget* parent, const QString& caption, const QString& startFolder);
