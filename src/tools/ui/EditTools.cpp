#include "tools/ui/EditTools.h"

#include "tools/EditModes.h"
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

EditTools::EditTools(const EditTargets& targets, QWidget* mainWindow)
    : QObject(mainWindow), mainWindow_(mainWindow), editor_(targets), picker_(editor_) {
    undo_ = new QAction(QStringLiteral("Undo"), this);
    undo_->setObjectName(QStringLiteral("MI_undo"));
    undo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    redo_ = new QAction(QStringLiteral("Redo"), this);
    redo_->setObjectName(QStringLiteral("MI_redo"));
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y)});
    nextWorst_ = new QAction(QStringLiteral("Next worst cell"), this);
    nextWorst_->setObjectName(QStringLiteral("MI_nextworst"));
    nextWorst_->setShortcut(QKeySequence(Qt::Key_F3));

    pickerWindow_ = new TfTilePicker(picker_, nextWorst_, mainWindow);
    penWindow_ = new TfTilePen(editor_, mainWindow);
    groutWindow_ = new TfGroutColor(editor_, mainWindow);
    infoWindow_ = new TfProjectInfo(mainWindow);
    // The shortcuts work wherever the user edits: the main window and both tool windows.
    pickerWindow_->addActions({undo_, redo_});
    penWindow_->addActions({undo_, redo_});

    connect(undo_, &QAction::triggered, this, [this] { afterEdit(editor_.undo()); });
    connect(redo_, &QAction::triggered, this, [this] { afterEdit(editor_.redo()); });
    connect(nextWorst_, &QAction::triggered, this, &EditTools::showNextWorst);
    connect(pickerWindow_, &TfTilePicker::edited, this, &EditTools::afterEdit);
    connect(pickerWindow_, &TfTilePicker::hidden, this, [this] { selectMode_ = false; });
    connect(penWindow_, &TfTilePen::hidden, this, [this] {
        viewReleased();
        penMode_ = false;
    });
    connect(groutWindow_, &TfGroutColor::busyChanged, this, [this](bool busy) {
        updateActions();
        emit busyChanged(busy);
    });
    connect(groutWindow_, &TfGroutColor::progressChanged, this, &EditTools::progressChanged);
    connect(groutWindow_, &TfGroutColor::viewRedrawn, this, &EditTools::viewRedrawn);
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
    selectMode_ = true;
    picker_.makeReady();
    pickerWindow_->show();
    pickerWindow_->raise();
}

void EditTools::startPen() {
    penWindow_->TilePen_Fill();
    penWindow_->show();
    penWindow_->raise();
    penMode_ = true;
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

bool EditTools::viewPressed(QPointF pos) {
    if (editor_.busy()) return false;
    const CellHit hit = cellAt(pos);
    switch (RouteViewClick(selectMode_, penMode_, hit, penWindow_->penTile())) {
    case ViewClickTarget::Picker:
        pickerWindow_->setCell(hit);
        return true;
    case ViewClickTarget::Pen:
        editor_.beginStroke();
        stroking_ = true;
        lastPainted_ = hit;
        afterEdit(editor_.paint(hit, penWindow_->penTile()));
        return true;
    case ViewClickTarget::None:
        return false;
    }
    return false;
}

void EditTools::viewDragged(QPointF pos) {
    if (!stroking_ || !penMode_) return;
    const CellHit hit = cellAt(pos);
    if (hit.X < 0 || hit == lastPainted_) return;
    lastPainted_ = hit;
    afterEdit(editor_.paint(hit, penWindow_->penTile()));
}

void EditTools::viewReleased() {
    if (!stroking_) return;
    stroking_ = false;
    editor_.endStroke();
}

void EditTools::projectReplaced() {
    viewReleased();
    editor_.projectReplaced();
    pickerWindow_->clear();
    updateActions();
}

void EditTools::projectSaved() {
    editor_.projectSaved();
    updateActions();
}

void EditTools::afterEdit(const EditOutcome& outcome) {
    updateActions();
    if (!outcome.happened()) return;
    if (picker_.hasCell())
        for (const CellHit hit : outcome.cells)
            if (hit == picker_.current()) pickerWindow_->refreshCell();
    emit cellsChanged();
    if (!outcome.drawn)
        ShowMessage(mainWindow_, QMessageBox::Critical, QString(), outcome.drawn.message);
}

void EditTools::showNextWorst() {
    if (editor_.busy() || !editor_.targets().project.Rendered) return;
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
    nextWorst_->setEnabled(!editor_.busy());
}
