#pragma once
// Messages of the editing windows. They open without blocking: the user reads them while the
// windows stay as they are.

#include <QMessageBox>
#include <QString>

class QWidget;

// A box of icon with message and OK, owned by parent, deleted when closed.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& message);
