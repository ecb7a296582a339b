#pragma once
// Controls of the output windows made with their object names, as the tests and the screenshots
// find them.

#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

QSpinBox* MakeSpinBox(QWidget* parent, const char* name, int minimum, int maximum, int value);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = {});
