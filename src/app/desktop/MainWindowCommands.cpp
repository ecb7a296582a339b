// The main window's commands: which are enabled, what each does, the zoom and clicks on the view.

#include "app/desktop/AboutWindow.h"
#include "app/desktop/FileDialogs.h"
#include "app/desktop/MainView.h"
#include "app/desktop/MainWindow.h"
#include "app/desktop/Messages.h"
#include "app/desktop/MonitorWindow.h"
#include "app/desktop/OpenWithDesktop.h"
#include "app/desktop/ProjectWizardPort.h"
#include "app/desktop/SaveProjectWindow.h"
#include "app/flow/Session.h"
#include "app/shell/FileFilters.h"
#include "app/shell/ViewZoom.h"
#include "base/ShortText.h"
#include "base/WrittenText.h"
#include "output/DrawModes.h"
#include "output/PictureFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStatusBar>

namespace {

// The room kept around the picked cell when the view scrolls it into sight.
constexpr int PickedCellMargin = 40;

} // namespace

// Registers the callback that runs command instead of its built-in case. runCommand looks in
// hosted_ before its switch, so a hosted command never reaches the switch. Registering the same
// command again replaces the earlier callback. Commands are refreshed at once because whether a
// command is hosted counts toward whether it is enabled.
void TForm1::setCommandWindow(MainCommand command, std::function<void()> show) {
    hosted_[command] = std::move(show);
    updateCommands();
}

void TForm1::setWizard(ProjectWizardPort* wizard) {
    wizard_ = wizard;
    // The lambda reads wizard_ when the command runs, not when it is registered.
    setCommandWindow(MainCommand::NewMosaic, [this] {
        // Started with a project on the command line, the wizard is prepared on first use.
        if (!wizard_->isReady()) wizard_->NPA_Init();
        wizard_->showOwnedBy(this);
    });
}

// Either handler may be left empty; viewPressed then ignores the clicks routed to it.
void TForm1::setCellClickHandlers(std::function<void(int, int)> pickCell,
                                  std::function<void(int, int, int)> paintCell) {
    pickCell_ = std::move(pickCell);
    paintCell_ = std::move(paintCell);
}

void TForm1::setProjectReleaseCheck(std::function<bool()> mayRelease) {
    mayReleaseProject_ = std::move(mayRelease);
}

// The view's device pixel ratio, for example 2.0 on a screen scaled to 200%. The drawing jobs take
// it by value when they are started.
double TForm1::mainformScreenScale() const {
    return Image1->devicePixelRatioF();
}

// One command may map to several actions and buttons, so every match in actions_ and buttons_ gets
// the same state. The save window and the cancel button depend only on busy(), not on the table.
void TForm1::updateCommands() {
    for (const MainCommandInfo& info : MainCommandTable()) {
        const bool enabled = CommandEnabled(info.command, hosted_.contains(info.command), busy());
        for (auto [it, end] = actions_.equal_range(info.command); it != end; ++it)
            it->second->setEnabled(enabled);
        for (auto [it, end] = buttons_.equal_range(info.command); it != end; ++it)
            it->second->setEnabled(enabled);
    }
    if (parts_.saveProject) parts_.saveProject->setEnabled(!busy());
    Button_cancelWork->setVisible(busy());
}

void TForm1::runCommand(MainCommand command) {
    using C = MainCommand;
    // The same rule as updateCommands, checked again here so a call for a disabled command does
    // nothing, whatever the state of its widgets.
    if (!CommandEnabled(command, hosted_.contains(command), busy())) return;
    // While the project is not rendered, a command that needs a rendered mosaic shows a note
    // instead of running.
    if (!CommandMayRun(command, session_.project.Rendered)) {
        ShowInformation(this, NotRenderedMessage);
        return;
    }
    const bool replacesProject = command == C::NewMosaic || command == C::OpenProject;
    // Only the two commands that replace the project ask this question. With no check set they go
    // ahead; a false answer drops the command.
    if (replacesProject && mayReleaseProject_ && !mayReleaseProject_()) return;
    if (const auto hosted = hosted_.find(command); hosted != hosted_.end()) {
        hosted->second();
        return;
    }
    switch (command) {
    case C::OpenProject:
        // An empty name means the dialog was cancelled.
        if (const QString file = AskProjectToOpen(this, folders_.userProjects); !file.isEmpty())
            OpenProject(file);
        return;
    case C::SaveProject:
        parts_.saveProject->start();
        return;
    case C::SavePicture:
        savePicture();
        return;
    case C::Help:
        OpenWithDesktop(this, QDir(folders_.user).filePath(QStringLiteral("Dovhelp.pdf")));
        return;
    case C::ViewTilePicture:
        ShowViewMode(dmFinal);
        return;
    case C::ViewTileColor:
        ShowViewMode(dmTileColor);
        return;
    case C::ViewSourceColor:
        ShowViewMode(dmSourceColor);
        return;
    case C::ViewTileIdColor:
        showTileNumbers(dmTileIdColor);
        return;
    case C::ViewTileIdNoColor:
        showTileNumbers(dmTileIdOutline);
        return;
    case C::ViewAsBuilt:
        ShowViewMode(dmAsBuilt);
        return;
    case C::ViewHeatMap:
        ShowViewMode(dmHeatMap);
        return;
    case C::ShowOverview:
        parts_.monitor->show();
        parts_.monitor->raise();
        return;
    case C::ShowProjectFolder:
        OpenWithDesktop(
            this, ProjectFolderToShow(ToQString(session_.project.cfg.RootPath), folders_.user));
        return;
    case C::Exit:
        close();
        return;
    case C::Website:
        OpenWithDesktop(this, web_.site);
        return;
    case C::About:
        parts_.about->present();
        return;
    case C::ZoomIn:
        // Moves one step of the zoom scale from the current trackbar position.
        setScalePosition(StepScalePosition(scalePosition(), 1));
        return;
    case C::ZoomOut:
        setScalePosition(StepScalePosition(scalePosition(), -1));
        return;
    case C::ZoomActualSize:
        setScalePosition(ScaleTrackBar::ActualSize);
        return;
    case C::ZoomFit:
        fitToWindow();
        return;
    default: // a window of another module that has not been connected: disabled above
        return;
    }
}

// The height is checked before drawing. On a bad entry, the error quotes the text and the view
// keeps its mode. A good height is stored in the session before ShowViewMode starts the drawing.
void TForm1::showTileNumbers(int mode) {
    const std::optional<int> height = ParseIdTextHeight(Edit_IDheight->text());
    if (!height) {
        ShowError(this, IdTextHeightError(Edit_IDheight->text()));
        return;
    }
    session_.idTextSize = static_cast<float>(*height);
    ShowViewMode(mode);
}

void TForm1::showPickedCell(const QRectF& outline) {
    // The outline is handed on even when empty; only a non-empty one scrolls the view.
    Image1->setOutline(outline);
    if (outline.isEmpty()) return;
    // The margins are half the shown cell plus PickedCellMargin. A cell shown 100 by 60 and
    // centred at (500, 300) calls ensureVisible(500, 300, 90, 70), so the whole cell and 40 pixels
    // around it come into sight when the viewport is large enough.
    const QRectF shown = Image1->shownOutline();
    scrollBox_->ensureVisible(qRound(shown.center().x()), qRound(shown.center().y()),
                              qRound(shown.width() / 2) + PickedCellMargin,
                              qRound(shown.height() / 2) + PickedCellMargin);
}

// Runs after buttons_ is filled: only buttons present now whose command has a view mode join the
// exclusive group. The connection keeps the checked button in step with each drawing that
// ShowViewMode finishes.
void TForm1::groupViewModeButtons() {
    viewModeButtons_ = new QButtonGroup(this);
    viewModeButtons_->setExclusive(true);
    for (const auto& [command, button] : buttons_) {
        if (!ViewModeOf(command)) continue;
        button->setCheckable(true);
        viewModeButtons_->addButton(button);
    }
    connect(this, &TForm1::viewModeShown, this, &TForm1::markViewMode);
}

void TForm1::markViewMode(int mode) {
    // A command with no view mode never matches. In the exclusive group, checking one button
    // unchecks the one checked before.
    for (const auto& [command, button] : buttons_)
        if (ViewModeOf(command) == mode) button->setChecked(true);
}

// The session keeps the exact height while the field shows it rounded, for example 12.6 as "13".
void TForm1::setIdTextHeight(float height) {
    session_.idTextSize = height;
    Edit_IDheight->setText(QString::number(qRound(height)));
}

void TForm1::savePicture() {
    const QString file = AskPictureToSave(this,
                                          {DialogFolder::SavePicture, DialogTexts::PictureFilter,
                                           DialogTexts::PictureExtension, DialogTexts::PictureName},
                                          folders_.userProjects);
    if (file.isEmpty()) return;
    // The picture is captured by value when the save starts, so a later drawing does not change
    // what is written. The empty listener means the main progress bar shows progress. Failures get
    // runLongWork's error box, so only success is reported here, in the status bar.
    runLongWork([picture = session_.mosaicPicture,
                 file](const Progress&) { return SaveMosaicPicture(picture, file); },
                {},
                [this, file](const IoResult& result) {
                    if (result.ok)
                        statusBar()->showMessage(WrittenText(QStringLiteral("The picture"), file));
                });
}

// The trackbar holds whole steps, and dividing by StepsPerPosition gives the position.
// setScalePosition rounds back to the nearest step, so positions between steps are not kept.
double TForm1::scalePosition() const {
    return double(TrackBar1->value()) / ScaleTrackBar::StepsPerPosition;
}

void TForm1::setScalePosition(double position) {
    TrackBar1->setValue(qRound(position * ScaleTrackBar::StepsPerPosition));
}

void TForm1::fitToWindow() {
    // maximumViewportSize is the viewport's size as if no scroll bars were needed, so the fit is
    // measured against the whole scroll area.
    setScalePosition(FitScalePosition(Image1->picture().deviceIndependentSize(),
                                      scrollBox_->maximumViewportSize()));
}

void TForm1::viewPressed(QPointF point) {
    // Clicks are ignored while long work runs.
    if (busy()) return;
    // The point in view pixels becomes a cell through the project's preview scale. RouteCellClick
    // then uses editModes to choose whether the picker or the pen gets the cell, and the pen
    // paints editModes.penTile.
    const CellHit hit = session_.project.Cell_GetIdByMouse(
        static_cast<float>(point.x()), static_cast<float>(point.y()),
        static_cast<float>(session_.project.cfg.PreviewScale));
    switch (RouteCellClick(hit, editModes)) {
    case CellClickTarget::Picker:
        if (pickCell_) pickCell_(hit.X, hit.Y);
        return;
    case CellClickTarget::Pen:
        if (paintCell_) paintCell_(hit.X, hit.Y, editModes.penTile);
        return;
    case CellClickTarget::Nowhere:
        return;
    }
}

void TForm1::fillRecentMenu() {
    // The menu is cleared first so refilling does not add entries twice. Each action keeps its own
    // path, and only its label uses native separators.
    recentMenu_->clear();
    for (const QString& file : DesktopSettings::recentProjects())
        connect(recentMenu_->addAction(QDir::toNativeSeparators(file)), &QAction::triggered, this,
                [this, file] { OpenProject(file); });
}
