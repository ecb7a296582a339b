/*
 * Owns the editor, the picker and the four tool windows, and ties their signals to the main
 * window. Picker choices, pen paints, undo and redo all end in afterEdit, which refreshes the
 * commands, the picker's cell and the view. Select and pen mode are kept here and reported through
 * editModesChanged together with the pen tile. A pen stroke runs from paintCell through
 * viewDragged to viewReleased, which ends it as one undo step; setBusy and projectReplaced end an
 * open stroke first.
 */
#include "tools/ui/EditTools.h"
#include "output/DrawModes.h"

#include "base/ui/StandardKeys.h"
#include "tools/ui/MessageBoxes.h"
#include "tools/ui/TfGroutColor.h"
#include "tools/ui/TfProjectInfo.h"
#include "tools/ui/TfTilePen.h"
#include "tools/ui/TfTilePicker.h"

#include <QAction>
#include <QWidget>

QMessageBox::StandardButton AskAboutUnsavedEdits(QWidget* parent) {
    return QMessageBox::question(parent, QString(), UnsavedEditsQuestion,
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

EditTools::EditTools(const EditTargets& targets, LongWork runLongWork, QWidget* mainWindow)
    : QObject(mainWindow), mainWindow_(mainWindow), editor_(targets), picker_(editor_) {
    undo_ = new QAction(QStringLiteral("Undo"), this);
    undo_->setObjectName(QStringLiteral("MI_undo"));
    undo_->setShortcuts(PlatformKeysAnd(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    redo_ = new QAction(QStringLiteral("Redo"), this);
    redo_->setObjectName(QStringLiteral("MI_redo"));
    redo_->setShortcuts(
        PlatformKeysAnd(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y),
                                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    nextWorst_ = new QAction(QStringLiteral("Next worst cell"), this);
    nextWorst_->setObjectName(QStringLiteral("MI_nextworst"));
    nextWorst_->setShortcut(QKeySequence(Qt::Key_F3));

    pickerWindow_ = new TfTilePicker(picker_, nextWorst_, mainWindow);
    penWindow_ = new TfTilePen(editor_, mainWindow);
    groutWindow_ = new TfGroutColor(editor_, std::move(runLongWork), mainWindow);
    infoWindow_ = new TfProjectInfo(mainWindow);
    // The shortcuts work wherever the user edits: the main window and both tool windows.
    pickerWindow_->addActions({undo_, redo_});
    penWindow_->addActions({undo_, redo_});

    connect(undo_, &QAction::triggered, this, [this] { afterEdit(editor_.undo()); });
    connect(redo_, &QAction::triggered, this, [this] { afterEdit(editor_.redo()); });
    connect(nextWorst_, &QAction::triggered, this, &EditTools::showNextWorst);
    connect(pickerWindow_, &TfTilePicker::edited, this, &EditTools::afterEdit);
    // Closing the picker leaves select mode and clears the outline in the main view.
    connect(pickerWindow_, &TfTilePicker::hidden, this, [this] {
        setModes(false, penMode_);
        emit pickedCellOutlined({});
    });
    connect(pickerWindow_, &TfTilePicker::cellOutlined, this, &EditTools::pickedCellOutlined);
    // Closing the pen ends any open stroke before pen mode goes off.
    connect(penWindow_, &TfTilePen::hidden, this, [this] {
        viewReleased();
        setModes(selectMode_, false);
    });
    connect(penWindow_, &TfTilePen::penTileChanged, this,
            [this] { emit editModesChanged(selectMode_, penMode_, penTile()); });
    connect(groutWindow_, &TfGroutColor::viewRedrawn, this, &EditTools::viewRedrawn);
    // Sets the commands' enabled state at once, so undo and redo start disabled if the editor has
    // nothing to undo.
    updateActions();
}

EditTools::~EditTools() {
    // Windows the main window has not deleted yet go first: they refer to the editor.
    delete groutWindow_.data();
    delete penWindow_.data();
    delete pickerWindow_.data();
    delete infoWindow_.data();
}

void EditTools::startSelect() {
    picker_.makeReady();
    pickerWindow_->show();
    pickerWindow_->raise();
    // penMode_ is passed on as it is: select mode and pen mode can be on together.
    setModes(true, penMode_);
    // The outline of a cell kept from before reappears; it is empty when there is none.
    emit pickedCellOutlined(picker_.outline());
}

void EditTools::startPen() {
    // The list is filled anew each time, which sets the pen tile back to row 0 when the library
    // has tiles.
    penWindow_->TilePen_Fill();
    penWindow_->show();
    penWindow_->raise();
    setModes(selectMode_, true);
}

int EditTools::penTile() const {
    return penWindow_->penTile();
}

void EditTools::setModes(bool select, bool pen) {
    selectMode_ = select;
    penMode_ = pen;
    emit editModesChanged(selectMode_, penMode_, penTile());
}

void EditTools::showGroutColor() {
    groutWindow_->showForProject();
}

void EditTools::showProjectInfo() {
    const EditTargets& t = editor_.targets();
    infoWindow_->ProjectInfo_Fill(t.project, t.library.cfg);
    infoWindow_->show();
    infoWindow_->raise();
}

CellHit EditTools::cellAt(QPointF pos) const {
    return editor_.targets().project.Cell_GetIdByMouse(static_cast<float>(pos.x()),
                                                       static_cast<float>(pos.y()),
                                                       static_cast<float>(editor_.previewScale()));
}

void EditTools::pickCell(CellHit hit) {
    if (!editor_.busy()) pickerWindow_->setCell(hit);
}

void EditTools::paintCell(CellHit hit, int tile) {
    if (editor_.busy()) return;
    // An open stroke is closed first, so each press starts its own undo step.
    viewReleased();
    editor_.beginStroke();
    stroking_ = true;
    strokeTile_ = tile;
    lastPainted_ = hit;
    afterEdit(editor_.paint(hit, tile));
}

void EditTools::viewDragged(QPointF pos) {
    if (!stroking_ || !penMode_ || editor_.busy()) return;
    const CellHit hit = cellAt(pos);
    // Positions off the grid give a negative X, and repeated positions in the cell painted last
    // are skipped.
    if (hit.X < 0 || hit == lastPainted_) return;
    lastPainted_ = hit;
    afterEdit(editor_.paint(hit, strokeTile_));
}

void EditTools::viewReleased() {
    if (!stroking_) return;
    stroking_ = false;
    editor_.endStroke();
}

void EditTools::setBusy(bool busy) {
    // A stroke still open when long work starts is ended, so its paints form one undo step.
    if (busy) viewReleased();
    editor_.setBusy(busy);
    updateActions();
}

void EditTools::projectReplaced() {
    viewReleased();
    editor_.projectReplaced();
    editor_.setViewMode(dmFinal);
    pickerWindow_->clear();
    updateActions();
}

void EditTools::projectSaved() {
    editor_.projectSaved();
    updateActions();
}

void EditTools::afterEdit(const EditOutcome& outcome) {
    // The commands are refreshed before the check, so they follow the editor even after an edit
    // that did nothing.
    updateActions();
    if (!outcome.happened()) return;
    // The picker's info is redrawn only when the change touched its current cell.
    if (picker_.hasCell())
        for (const CellHit hit : outcome.cells)
            if (hit == picker_.current()) pickerWindow_->refreshCell();
    emit cellsChanged();
    // The cells changed even when their redraw failed, so cellsChanged goes out before the error
    // box.
    if (!outcome.drawn)
        ShowMessage(mainWindow_, QMessageBox::Critical, QString(), outcome.drawn.message);
}

void EditTools::showNextWorst() {
    // Needs a rendered project; otherwise nothing happens.
    if (editor_.busy() || !editor_.targets().project.Rendered) return;
    // startSelect makes the picker ready, which TilePicker_SetCell needs before it takes the cell.
    if (!selectMode_ || !pickerWindow_->isVisible()) startSelect();
    const std::optional<CellHit> worst = picker_.nextWorst();
    if (!worst) {
        ShowMessage(pickerWindow_, QMessageBox::Information, pickerWindow_->windowTitle(),
                    QStringLiteral("Every cell with a tile has been looked at."));
        return;
    }
    pickerWindow_->setCell(*worst);
}

void EditTools::updateActions() {
    undo_->setEnabled(editor_.canUndo());
    redo_->setEnabled(editor_.canRedo());
    // nextWorst follows only the busy flag; with an unrendered project it stays enabled and does
    // nothing.
    nextWorst_->setEnabled(!editor_.busy());
}

TfTilePicker& EditTools::pickerWindow() const {
    return *pickerWindow_;
}

TfTilePen& EditTools::penWindow() const {
    return *penWindow_;
}

TfGroutColor& EditTools::groutWindow() const {
    return *groutWindow_;
}

TfProjectInfo& EditTools::infoWindow() const {
    return *infoWindow_;
}
