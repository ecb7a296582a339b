#pragma once
// A plain window with the colour range charts of the project and of the project library, one row
// each: three wheels by brightness and one wheel of hues. It stands in for the library windows'
// colour range viewer.

#include "app/flow/ColorRangeCharts.h"

#include <QDialog>

class PictureView;
class QLabel;

class ColorRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorRangeDialog(QWidget* parent = nullptr);

    // Shows the charts; the project's row stays empty while the project has none.
    void setCharts(const ColorRangeCharts& charts);

private:
    PictureView* projectWide_;
    PictureView* projectSquare_;
    PictureView* libraryWide_;
    PictureView* librarySquare_;
};
