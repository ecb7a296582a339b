#pragma once
// The editing tools as the main window uses them: it opens them from its "Edit" and "Project
// Info" pages, hands them the pointer events of its view, puts their undo, redo and "Next worst
// cell" commands into its "Edit" menu and tells them when the project is replaced or saved.
//
// Hooking into the main window (whose child this object is; it deletes the windows it parents to
// the main window before it goes):
//   EditTools tools{EditTargets{project, library, options, mainImage, mainImageScale, shapeMasks,
//                               idTextSize, pickerCandidates, view}, this};
//   "Select" / "Pen" / "Grout Color" (drawn only) -> startSelect() / startPen() / showGroutColor()
//   "Project Info"                                -> showProjectInfo()
//   view: press / move with the left button / release at a point of the picture in its logical
//         pixels (the display zoom taken out) -> viewPressed / viewDragged / viewReleased
//   a view button shows mode m                     -> setViewMode(m)
//   a search or an opening put a new project in   -> projectReplaced()
//   the project was saved                         -> projectSaved()
//   before the project is closed or replaced      -> if hasUnsavedEdits(): AskAboutUnsavedEdits
//   menu "Edit"                                   -> undoAction(), redoAction(), nextWorstAction()
//   signals: busyChanged (long work reads the project: project commands wait), progressChanged
//   (the progress bar), cellsChanged (other windows that show cells refresh).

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
    EditTools(const EditTargets& targets, QWidget* mainWindow);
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

    // A press on the main view at pos (logical pixels of its picture): the picker takes the cell
    // in select mode, else the pen paints it in pen mode. False when no tool took it.
    bool viewPressed(QPointF pos);
    // The pointer moved with the button held: a pen stroke paints every cell it reaches.
    void viewDragged(QPointF pos);
    void viewReleased();

    void setViewMode(int mode) { editor_.setViewMode(mode); }
    void projectReplaced();
    void projectSaved();
    bool hasUnsavedEdits() const { return editor_.hasUnsavedEdits(); }
    bool busy() const { return editor_.busy(); }

    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QAction* nextWorstAction() const { return nextWorst_; }

    TfTilePicker& pickerWindow() const { return *pickerWindow_; }
    TfTilePen& penWindow() const { return *penWindow_; }
    TfGroutColor& groutWindow() const { return *groutWindow_; }
    TfProjectInfo& infoWindow() const { return *infoWindow_; }

signals:
    void cellsChanged();
    void busyChanged(bool busy);
    void progressChanged(int percent);
    // The grout colour's redraw gave the view a new picture in the final mode.
    void viewRedrawn();

private:
    CellHit cellAt(QPointF pos) const;
    // Reports a failed redraw, refreshes the picker and the commands after any change.
    void afterEdit(const EditOutcome& outcome);
    void showNextWorst();
    void updateActions();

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
    CellHit lastPainted_{-1, -1};
};
