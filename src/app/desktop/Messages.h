#pragma once
// The message boxes of the desktop windows, all under the product's name.

class QString;
class QWidget;

// An information box with OK.
void ShowInformation(QWidget* parent, const QString& text);
// An error box with OK, for a file error or a failed operation.
void ShowError(QWidget* parent, const QString& text);
// An error box with OK and Cancel; whichever is pressed, the caller goes on the same way.
void ShowErrorOkCancel(QWidget* parent, const QString& text);
// A confirmation box with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text);
