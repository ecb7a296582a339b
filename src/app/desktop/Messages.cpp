/*
 * Shows modal message boxes titled with the product's name. Each box is run with exec, which waits
 * for a button; only AskYesNo reads which button was pressed, and the other three ignore it.
 */
#include "app/desktop/Messages.h"

#include "app/shell/ProductTexts.h"

#include <QMessageBox>

namespace {

// The box lives only for this call, and exec returns the pressed button as a
// QMessageBox::StandardButton value.
int ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
        QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, ProductTexts::Name, text, buttons, parent);
    return box.exec();
}

} // namespace

void ShowInformation(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void ShowErrorOkCancel(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Critical, text, QMessageBox::Ok | QMessageBox::Cancel);
}

bool AskYesNo(QWidget* parent, const QString& text) {
    // Any result other than Yes gives false.
    return ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
