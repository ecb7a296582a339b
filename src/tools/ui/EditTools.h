#pragma once
// The editing tools as the main window uses them: it opens them from its "Edit" and "Project
// Info" pages, passes them the clicks on its view that select and pen mode route to them, puts
// their undo, redo and "Next worst cell" commands into its "Edit" menu, tells them when it runs
// long work on the project, and when the project is replaced or saved.
//
// EditTools is a child of the main window and deletes the windows it parents to the main window
// before it goes, since they refer to its editor.

#include "tools/LongWork.h"
#include "tools/MosaicEditor.h"
#include "tools/TilePicker.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;
class TfGroutColor;
class TfProjectInfo;
class TfTilePen;
class TfTilePicker;

inline const QString UnsavedEditsQuestion =
    QStringLiteral("The mosaic has changes that are not saved. Save them first?");

// Save, Discard or Cancel, asked in a box owned by parent.
QMessageBox::StandardButton AskAboutUnsavedEdits(QWidget* parent);

class EditTools : public QObject {
    Q_OBJECT
public:
    // runLongWork runs the grout colour's redraw as the program's other long work.
    EditTools(const EditTargets& targets, LongWork runLongWork, QWidget* mainWindow);
    ~EditTools() override;

    MosaicEditor& editor() { return editor_; }

    // "Select": select mode on, the picker ready for a cell, the picker window shown.
    void startSelect();
    // "Pen": the pen's list filled, the pen window shown, pen mode on.
    void startPen();
    // "Grout Color": the colour box set to the grout colour, the window shown.
    void showGroutColor();
    // "Project Info": the lines filled, the window shown.
    void showProjectInfo();

    bool selectMode() const { return selectMode_; }
    bool penMode() const { return penMode_; }
    // The tile the pen paints: 0 at start, negative while none is chosen.
    int penTile() const;

    // A click on the main view in select mode: TilePicker_SetCell.
    void pickCell(CellHit hit);
    // A press on the main view in pen mode: TilePen_Paint, and a stroke begins.
    void paintCell(CellHit hit, int tile);
    // The pointer moved to pos (logical pixels of the view's picture) with the button held: the
    // stroke paints every cell it reaches.
    void viewDragged(QPointF pos);
    // The button was released: the stroke is one undo step.
    void viewReleased();

    // The program runs long work on the project: nothing is edited meanwhile.
    void setBusy(bool busy);
    bool busy() const { return editor_.busy(); }
    // The mode the main view shows (dmFinal at first).
    void setViewMode(int mode) { editor_.setViewMode(mode); }
    // A search or an opening put a new project in, shown in its final picture: nothing to undo,
    // nothing unsaved, no cell in the picker.
    void projectReplaced();
    void projectSaved();
    bool hasUnsavedEdits() const { return editor_.hasUnsavedEdits(); }

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QAction* nextWorstAction() const { return nextWorst_; }

    TfTilePicker& pickerWindow() const;
    TfTilePen& penWindow() const;
    TfGroutColor& groutWindow() const;
    TfProjectInfo& infoWindow() const;

signals:
    // Select mode, pen mode or the pen tile changed: where the view's clicks go.
    void editModesChanged(bool select, bool pen, int penTile);
    // An edit, undo or redo changed cells (and the view shows them).
    void cellsChanged();
    // The grout colour's redraw gave the view a new picture in the final mode.
    void viewRedrawn();
    // The cell the picker works on, outlined in the main view's logical pixels; empty when the
    // picker shows no cell or is closed.
    void pickedCellOutlined(QRectF outline);

private:
    CellHit cellAt(QPointF pos) const;
    // Reports a failed redraw, refreshes the picker and the commands after any change.
    void afterEdit(const EditOutcome& outcome);
    void showNextWorst();
    void updateActions();
    void setModes(bool select, bool pen);

    QWidget* mainWindow_;
    MosaicEditor editor_;
    TilePicker picker_;
    QAction* undo_;
    QAction* redo_;
    QAction* nextWorst_;
    QPointer<TfTilePicker> pickerWindow_;
    QPointer<TfTilePen> penWindow_;
    QPointer<TfGroutColor> groutWindow_;
    QPointer<TfProjectInfo> infoWindow_;
    bool selectMode_ = false;
    bool penMode_ = false;
    bool stroking_ = false;
    int strokeTile_ = -1;
    CellHit lastPainted_{-1, -1};
};
