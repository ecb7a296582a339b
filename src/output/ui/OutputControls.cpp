/*
 * Creates spin boxes, buttons and labels owned by parent under the given object name. The spin box
 * gets its range before its value, so the value is clamped into that range rather than the default
 * one.
 */
#include "output/ui/OutputControls.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QSpinBox* MakeSpinBox(QWidget* parent, const char* name, int minimum, int maximum, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
