/*
 * Robot control code window. Spin boxes set the tiles per page and the page to generate.
 * Robot_UpdateInfo recomputes the info labels from the project settings and that setup, and the
 * feeder table view is built with the host. Single page generates the code of page X, Y on the
 * worker and shows it in the read-only view, from which Save Code writes it as text; multi page
 * writes every page into a chosen folder. Both runs copy the feeder table and the page setup at
 * start and emit runFinished on the window thread.
 */
#include "output/ui/TfRobotCode.h"

#include "base/ShortText.h"
#include "base/WrittenText.h"
#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "output/assembly/OutputRun.h"
#include "output/assembly/RobotCodeFile.h"
#include "output/ui/FeederTableView.h"
#include "output/ui/OutputControls.h"
#include "output/ui/OutputDialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Upper bound of every page and tile-per-page spin box.
constexpr int PageCountMaximum = 100000;

// A disabled line edit shows fixed robot and feeder text that can be read but not changed.
QLineEdit* robotInfo(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEnabled(false);
    return edit;
}

} // namespace

TfRobotCode::TfRobotCode(const OutputTargets& targets, const OutputHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), targets_(targets), host_(host),
      run_(host, this, QStringLiteral("ProgressBar1")) {
    setObjectName(QStringLiteral("TfRobotCode"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Robot Control Code Generator"));
    // Default setup seeds the four page spin boxes.
    const RobotPageSetup defaults;

    auto* info = new QGroupBox(QStringLiteral("Mosaic Info"), this);
    horizontalLabel_ = MakeLabel(info, "Label_hcount");
    verticalLabel_ = MakeLabel(info, "Label_vcount");
    sizeLabel_ = MakeLabel(info, "Label_size");
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(horizontalLabel_);
    infoLayout->addWidget(verticalLabel_);
    infoLayout->addWidget(sizeLabel_);

    auto* setup = new QGroupBox(QStringLiteral("Page Setup"), this);
    // Tiles per page start at 1, so a page holds at least one tile across and down.
    tilesAcross_ = MakeSpinBox(setup, "SpinEdit_tilesH", 1, PageCountMaximum, defaults.tilesAcross);
    tilesDown_ = MakeSpinBox(setup, "SpinEdit_tilesV", 1, PageCountMaximum, defaults.tilesDown);
    pagesLabel_ = MakeLabel(setup, "Label_pagecount", QStringLiteral("Total Page Count"));
    auto* setupLayout = new QFormLayout(setup);
    setupLayout->addRow(QStringLiteral("Horz Tile Count per page"), tilesAcross_);
    setupLayout->addRow(QStringLiteral("Vert Tile Count per page"), tilesDown_);
    setupLayout->addRow(pagesLabel_);

    // Page IDs start at 0, unlike the per-page counts.
    pageX_ = MakeSpinBox(this, "SpinEdit_pageX", 0, PageCountMaximum, defaults.pageX);
    pageY_ = MakeSpinBox(this, "SpinEdit_pageY", 0, PageCountMaximum, defaults.pageY);
    auto* pageLayout = new QFormLayout;
    pageLayout->addRow(QStringLiteral("PageID X"), pageX_);
    pageLayout->addRow(QStringLiteral("PageID Y"), pageY_);
    auto* single = MakeButton(this, "Button_singlepage", QStringLiteral("Single Page Robot Code"));
    auto* multi = MakeButton(this, "Button_multipage", QStringLiteral("Multi Page Robot Code "));

    auto* robot = new QGroupBox(QStringLiteral("Robot Info"), this);
    auto* robotLayout = new QFormLayout(robot);
    robotLayout->addRow(QStringLiteral("Robot"),
                        robotInfo(robot, "Edit_robotmodel", QStringLiteral("Pick-and-place XY")));
    robotLayout->addRow(QStringLiteral("Feeder"),
                        robotInfo(robot, "Edit_feedertype", QStringLiteral("Panel 8 x 10")));

    auto* feederGroup = new QGroupBox(QStringLiteral("Feeder Table"), this);
    feeders_ = new FeederTableView(host, feederGroup);
    auto* defaultFeeders =
        MakeButton(feederGroup, "Button_defaultfeeders", QStringLiteral("Default Feeders"));
    auto* feederLayout = new QVBoxLayout(feederGroup);
    feederLayout->addWidget(feeders_);
    feederLayout->addWidget(defaultFeeders);

    auto* side = new QVBoxLayout;
    side->addWidget(info);
    side->addWidget(setup);
    side->addLayout(pageLayout);
    side->addWidget(single);
    side->addWidget(multi);
    side->addWidget(robot);
    side->addWidget(feederGroup, 1);
    auto* sideHolder = new QWidget(this);
    sideHolder->setLayout(side);
    // The fixed side width leaves all extra width to the code view.
    sideHolder->setFixedWidth(320);

    codeView_ = new QPlainTextEdit(this);
    codeView_->setObjectName(QStringLiteral("Memo_code"));
    codeView_->setReadOnly(true);
    codeView_->setFont(QFont(QStringLiteral("Monospace")));
    linesLabel_ = MakeLabel(this, "Label_lines", QStringLiteral("Lines:"));
    auto* save = MakeButton(this, "Button_savecode", QStringLiteral("Save Code"));
    auto* exit = MakeButton(this, "Button_exit", QStringLiteral("Exit"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(linesLabel_);
    bottom->addWidget(run_.bar(), 1);
    bottom->addWidget(run_.cancelButton());
    bottom->addWidget(save);
    bottom->addWidget(exit);
    auto* codeSide = new QVBoxLayout;
    codeSide->addWidget(codeView_, 1);
    codeSide->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(sideHolder);
    layout->addLayout(codeSide, 1);
    resize(960, 680);

    // The page counts refresh the labels from the project: they wait while work runs too.
    for (QWidget* control : std::initializer_list<QWidget*>{
             single, multi, save, feeders_, defaultFeeders, tilesAcross_, tilesDown_})
        run_.addAction(control);
    connect(single, &QPushButton::clicked, this, &TfRobotCode::onSinglePage);
    connect(multi, &QPushButton::clicked, this, &TfRobotCode::onMultiPage);
    connect(save, &QPushButton::clicked, this, &TfRobotCode::onSaveCode);
    // Exit only hides: the window and code_ stay for the next show.
    connect(exit, &QPushButton::clicked, this, &QWidget::hide);
    connect(defaultFeeders, &QPushButton::clicked, feeders_, &FeederTableView::resetToDefaults);
    // Only the per-page counts refresh the labels as they change. The page IDs are read when a run
    // or a save starts.
    for (QSpinBox* box : {tilesAcross_, tilesDown_})
        connect(box, &QSpinBox::valueChanged, this, &TfRobotCode::updateInfo);
}

// Refreshes the labels, then fills the feeder table for the library's used slot count.
void TfRobotCode::showForProject() {
    updateInfo();
    feeders_->showFeeders(targets_.library.usedSlots());
    show();
    raise();
}

RobotPageSetup TfRobotCode::pageSetup() const {
    return {tilesAcross_->value(), tilesDown_->value(), pageX_->value(), pageY_->value()};
}

void TfRobotCode::updateInfo() {
    // The labels come from the project configuration, its size unit text and the setup now in the
    // spin boxes.
    const RobotInfoTexts texts = Robot_UpdateInfo(
        targets_.project.cfg, QString::fromStdString(targets_.project.SizeUnitStr), pageSetup());
    horizontalLabel_->setText(texts.horizontal);
    verticalLabel_->setText(texts.vertical);
    sizeLabel_->setText(texts.size);
    pagesLabel_->setText(texts.pages);
}

void TfRobotCode::onSinglePage() {
    // A click is ignored while a run is on.
    if (run_.running()) return;
    // The labels are refreshed first, so they match the setup this run uses.
    updateInfo();
    const RobotPageSetup setup = pageSetup();
    // An invalid setup is shown as an error and nothing starts.
    if (const std::optional<QString> problem = ValidateRobotPageSetup(setup)) {
        ShowError(this, *problem);
        return;
    }
    // The worker fills these lines, and the done callback reads them on the window thread
    // afterwards.
    auto lines = std::make_shared<QStringList>();
    run_.start(
        [this, feeders = feeders_->table(), setup, lines](const Progress& progress) {
            *lines = RobotPageProgram(targets_.project, targets_.library, feeders, setup, progress);
            // Cancel is read from progress. An uncancelled generation counts as success with no
            // message.
            return progress.cancelled() ? IoResult::cancel() : IoResult{};
        },
        {},
        [this, lines](const IoResult& result) {
            // A cancelled run keeps the previous code, view and line count; otherwise the new
            // lines replace them.
            if (!result.cancelled) {
                code_ = *lines;
                codeView_->setPlainText(code_.join(QLatin1Char('\n')));
                linesLabel_->setText(RobotLinesText(code_));
            }
            // Emitted for cancelled runs too, so a waiter such as clickAndWait always resumes.
            emit runFinished(result.ok);
        });
}

void TfRobotCode::onMultiPage() {
    if (run_.running()) return;
    updateInfo();
    const RobotPageSetup setup = pageSetup();
    // The dialog starts in the project's root folder, or in userProjects when the project has
    // none.
    const QString folder = AskOutputFolder(
        this, QStringLiteral("Choose a folder for the robot code"),
        DialogStartFolder(ToQString(targets_.project.cfg.RootPath), host_.userProjects));
    // An empty folder means the dialog was cancelled, so nothing runs.
    if (folder.isEmpty()) return;
    run_.start(
        [this, feeders = feeders_->table(), setup, folder](const Progress& progress) {
            // The writer's IoResult is passed through unchanged.
            return WriteAllRobotPages(targets_.project, targets_.library, feeders, setup, folder,
                                      progress);
        },
        {},
        [this, folder](const IoResult& result) {
            // Only success shows the written-folder note; the host has already shown any failure
            // that is not a cancel.
            if (result.ok) run_.showDone(WrittenText(QStringLiteral("Robot code pages"), folder));
            emit runFinished(result.ok);
        });
}

// Saves whatever code_ holds from the last single-page run. The suggested file name comes from the
// page IDs now in the spin boxes.
void TfRobotCode::onSaveCode() {
    const RobotPageSetup setup = pageSetup();
    const QString file = AskFileToSave(
        this, DialogStartFolder(ToQString(targets_.project.cfg.RootPath), host_.userProjects),
        RobotCodeName(setup.pageX, setup.pageY), QStringLiteral("txt (*.txt)"),
        QStringLiteral("txt"));
    if (file.isEmpty()) return;
    // Saving runs on the window thread outside the run controls, and its error is shown here.
    if (IoResult saved = SaveRobotCode(code_, file); !saved)
        ShowError(this, saved.message);
    else
        run_.showDone(WrittenText(QStringLiteral("Robot code"), file));
}
