/*
 * Opens a window-modal box with open() and returns at once; the box deletes itself when closed.
 */
#include "tools/ui/MessageBoxes.h"

void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& message) {
    auto* box = new QMessageBox(icon, title, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
