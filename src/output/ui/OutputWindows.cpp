/*
 * Owns the four output windows and the copies of the targets and the host that they all refer to.
 * The constructor gives each window references to targets_ and host_, and passes on the work
 * plan's text size change as its own signal. The show calls and setBusy forward to the windows.
 */
#include "output/ui/OutputWindows.h"

#include "output/ui/TfPosCard.h"
#include "output/ui/TfRobotCode.h"
#include "output/ui/TfTileCount.h"
#include "output/ui/TfWorkPlan.h"

// targets_ and host_ are filled in the initialiser list before the body makes the windows, because
// each window keeps references to these members.
OutputWindows::OutputWindows(const OutputTargets& targets, OutputHost host, QWidget* mainWindow)
    : QObject(mainWindow), targets_(targets), host_(std::move(host)) {
    guideCards_ = new TfPosCard(targets_, host_, mainWindow);
    robotCode_ = new TfRobotCode(targets_, host_, mainWindow);
    tileCount_ = new TfTileCount(targets_, host_, mainWindow);
    workPlan_ = new TfWorkPlan(targets_, host_, mainWindow);
    connect(workPlan_, &TfWorkPlan::idTextSizeChanged, this, &OutputWindows::idTextSizeChanged);
}

OutputWindows::~OutputWindows() {
    // Windows the main window has not deleted yet go first: they refer to the targets and the
    // host kept here.
    delete workPlan_.data();
    delete tileCount_.data();
    delete robotCode_.data();
    delete guideCards_.data();
}

// Each accessor dereferences its QPointer, so the window must still exist when it is called.
TfWorkPlan& OutputWindows::workPlanWindow() const {
    return *workPlan_;
}

TfTileCount& OutputWindows::tileCountWindow() const {
    return *tileCount_;
}

TfPosCard& OutputWindows::guideCardWindow() const {
    return *guideCards_;
}

TfRobotCode& OutputWindows::robotCodeWindow() const {
    return *robotCode_;
}

void OutputWindows::showTileStatistics() {
    tileCount_->showForProject();
}

void OutputWindows::showWorkPlan() {
    workPlan_->showForProject();
}

void OutputWindows::showGuideCards() {
    guideCards_->showForProject();
}

void OutputWindows::showRobotCode() {
    robotCode_->showForProject();
}

// Every window hears the same flag, so none of them starts new work while the program is busy.
void OutputWindows::setBusy(bool busy) {
    workPlan_->setBusy(busy);
    tileCount_->setBusy(busy);
    guideCards_->setBusy(busy);
    robotCode_->setBusy(busy);
}
