#pragma once
// "Tile Picker": the data of the cell clicked on the main view and the best-matching tiles for
// it; a click on one puts it into the cell. The arrow keys move to the neighbouring cell, 1 to 9
// choose a card.

#include "tools/TilePicker.h"

#include <QWidget>

class CandidatePicture;
class QAction;
class QGroupBox;
class QLabel;
class QScrollBar;

class TfTilePicker : public QWidget {
    Q_OBJECT
public:
    // nextWorst is the "Next worst cell" command the window offers as a button and on F3.
    TfTilePicker(TilePicker& picker, QAction* nextWorst, QWidget* parent);

    // TilePicker_SetCell and the window filled from it; false when the picker did not take the
    // cell. A photo that cannot be read is reported in an error box.
    bool setCell(CellHit hit);
    // Shows the current cell again after its tile changed elsewhere (undo, redo, the pen).
    void refreshCell();
    // Clears what the window shows of the previous project.
    void clear();

signals:
    // A card was put into the cell.
    void edited(const EditOutcome& outcome);
    void hidden();
    // The cell the window shows changed: its outline in the main view's logical pixels, empty
    // when the window shows no cell.
    void cellOutlined(QRectF outline);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showCellInfo();
    void showStrip();
    void onStripScrolled(int value);
    void onStripClicked(double x);
    // A card went into the cell (or nothing happened).
    void afterChoice(const EditOutcome& outcome);

    TilePicker& picker_;
    QLabel* cellImage_;
    QLabel* pos_;
    QLabel* color_;
    QLabel* tileId_;
    QGroupBox* matchGroup_;
    CandidatePicture* candidates_;
    QScrollBar* scroll_;
};
