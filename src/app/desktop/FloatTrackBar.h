#pragma once
// A horizontal track bar whose value is a real number in a range. The value given to it is kept
// exactly until the user moves the bar, so a default such as 0.795081973075867 goes into the
// options unchanged.

#include <QSlider>

class FloatTrackBar : public QSlider {
    Q_OBJECT
public:
    FloatTrackBar(double minimum, double maximum, double value, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);

signals:
    // The user moved the bar or setValue changed the value.
    void changed(double value);

private:
    double toValue(int position) const;
    int toPosition(double value) const;

    double minimum_;
    double maximum_;
    double value_;
};
