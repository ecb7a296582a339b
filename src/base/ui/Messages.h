#pragma once
// The message boxes of the program's windows: modal, under the application's name.

class QString;
class QWidget;

// An information box with OK.
void ShowInformation(QWidget* parent, const QString& text);
// An information box with OK and Cancel; whichever is pressed, the caller goes on the same way.
void ShowInformationOkCancel(QWidget* parent, const QString& text);
// An error box with OK, for a file error or a failed operation.
void ShowError(QWidget* parent, const QString& text);
// An error box with OK and Cancel; whichever is pressed, the caller goes on the same way.
void ShowErrorOkCancel(QWidget* parent, const QString& text);
// A warning box with OK.
void ShowWarning(QWidget* parent, const QString& text);
// A confirmation box with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);
