/*
 * Each public function opens one modal QMessageBox through ask, titled with the application name;
 * they differ only in icon and buttons. Only AskYesNo reads which button was pressed.
 */
#include "base/ui/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

int ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
        QMessageBox::StandardButtons buttons) {
    // exec blocks until the box closes and returns the StandardButton that closed it.
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    return box.exec();
}

} // namespace

void ShowInformation(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

void ShowInformationOkCancel(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Information, text, QMessageBox::Ok | QMessageBox::Cancel);
}

void ShowError(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void ShowWarning(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

void ShowErrorOkCancel(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Critical, text, QMessageBox::Ok | QMessageBox::Cancel);
}

bool AskYesNo(QWidget* parent, const QString& text) {
    // Any result other than Yes, including closing the box another way, gives false.
    return ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}
