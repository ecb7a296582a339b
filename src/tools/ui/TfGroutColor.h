#pragma once
// "Change Grout Color": picks the colour that fills the gaps between the tiles and draws the
// final picture again with it, off the user-interface thread. The window stays open so that the
// user can try several colours.

#include "base/Progress.h"
#include "tools/GroutColor.h"
#include "tools/MosaicEditor.h"

#include <QColor>
#include <QWidget>

class QColorDialog;
class QLabel;
class QPushButton;

class TfGroutColor : public QWidget {
    Q_OBJECT
public:
    TfGroutColor(MosaicEditor& editor, QWidget* parent);
    // Stops a running redraw and waits for it.
    ~TfGroutColor() override;

    // The colour box takes GroutColor; the window shows.
    void showForProject();
    QColor color() const { return color_; }
    // The colour box's choice.
    void setColor(const QColor& color);
    bool drawing() const { return drawing_.running(); }

signals:
    // A redraw started (true) or ended (false); while it runs nothing may change the project.
    void busyChanged(bool busy);
    void progressChanged(int percent);
    // The main view shows the final picture drawn with the new colour.
    void viewRedrawn();

private:
    void apply();
    void finish(const FinalDrawing& drawing);

    MosaicEditor& editor_;
    QColor color_ = Qt::white;
    QPushButton* colorBox_;
    QColorDialog* dialog_;
    QLabel* label_;
    QPushButton* apply_;
    CancelRequest cancel_;
    BackgroundDrawing drawing_;
};
