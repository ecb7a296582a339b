#pragma once
// "Change Grout Color": picks the colour that fills the gaps between the tiles and draws the
// final picture again with it as long work of the program. The window stays open so that the
// user can try several colours.

#include "tools/GroutColor.h"
#include "tools/LongWork.h"
#include "tools/MosaicEditor.h"

#include <QColor>
#include <QWidget>

class QColorDialog;
class QLabel;
class QPushButton;

class TfGroutColor : public QWidget {
    Q_OBJECT
public:
    TfGroutColor(MosaicEditor& editor, LongWork runLongWork, QWidget* parent);

    // The colour box takes GroutColor; the window shows.
    void showForProject();
    QColor color() const { return color_; }
    // The colour box's choice.
    void setColor(const QColor& color);

signals:
    // The main view shows the final picture drawn with the new colour.
    void viewRedrawn();

private:
    void apply();
    void finish(const FinalDrawing& drawing);

    MosaicEditor& editor_;
    LongWork runLongWork_;
    QColor color_ = Qt::white;
    QPushButton* colorBox_;
    QColorDialog* dialog_;
    QLabel* label_;
};
