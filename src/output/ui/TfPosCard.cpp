/*
 * Position guide card window. The user sets the indicator count, radius, line size and colour, and
 * "Start Output" writes the cards on the worker thread through OutputRunControls. showForProject
 * rebuilds the card overview from the main view's thumbnail and current picture and shows it
 * scaled into a fixed square. onStart reuses that overview, making it first if it is still empty,
 * and passes a copy of it with the current options to PosCard_Output. The result lands in a shared
 * GuideCardRun, which finish reads on the window thread.
 */
#include "output/ui/TfPosCard.h"

#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "output/assembly/GuideCardOutput.h"
#include "output/ui/OutputControls.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// Side in pixels of the square label the overview is scaled into.
constexpr int OverviewShown = 420;

} // namespace

TfPosCard::TfPosCard(const OutputTargets& targets, const OutputHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), targets_(targets), host_(host),
      run_(host, this, QStringLiteral("ProgressBar1")) {
    setObjectName(QStringLiteral("TfPosCard"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Position Guide Card"));
    // Default options give the spin boxes and the colour their starting values.
    const PosCardOptions defaults;

    auto* size = new QGroupBox(QStringLiteral("Card Size"), this);
    auto* size46 = new QRadioButton(QStringLiteral("4x6 Inch"), size);
    size46->setObjectName(QStringLiteral("RadioButton_4x6"));
    size46->setChecked(true);
    auto* size45 = new QRadioButton(QStringLiteral("4x5 Inch"), size);
    size45->setObjectName(QStringLiteral("RadioButton_4x5"));
    // Only 4x6 can be picked, and options() carries no card size at all.
    size45->setEnabled(false);
    auto* sizeLayout = new QHBoxLayout(size);
    sizeLayout->addWidget(size46);
    sizeLayout->addWidget(size45);

    auto* indicators = new QGroupBox(QStringLiteral("Indicator"), this);
    // These ranges bound what options() can return: 1 to 5 indicators, a radius of 20 to 600 and a
    // line size of 1 to 10.
    count_ = MakeSpinBox(indicators, "SpinEdit_count", 1, 5, defaults.indicatorCount);
    radius_ = MakeSpinBox(indicators, "SpinEdit_radius", 20, 600, defaults.indicatorRadius);
    lineSize_ = MakeSpinBox(indicators, "SpinEdit_linesize", 1, 10, defaults.indicatorLineSize);
    colorBox_ = new QPushButton(indicators);
    colorBox_->setObjectName(QStringLiteral("ColorBox_indicator"));
    colorBox_->setIconSize(QSize(96, 16));
    auto* form = new QFormLayout(indicators);
    form->addRow(QStringLiteral("Position Indicator count"), count_);
    form->addRow(QStringLiteral("Indicator Radius"), radius_);
    form->addRow(QStringLiteral("Indicator Line Size"), lineSize_);
    form->addRow(QStringLiteral("Position Indicator Color"), colorBox_);

    progressLabel_ = MakeLabel(this, "Label_progress", QStringLiteral("Progress"));
    auto* start = MakeButton(this, "Button_start", QStringLiteral("Start Output"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start);
    buttons->addWidget(run_.cancelButton());

    auto* side = new QVBoxLayout;
    side->addWidget(size);
    side->addWidget(indicators);
    side->addStretch();
    side->addWidget(progressLabel_);
    side->addWidget(run_.bar());
    side->addLayout(buttons);

    overviewImage_ = MakeLabel(this, "Image_overview");
    overviewImage_->setFixedSize(OverviewShown, OverviewShown);
    overviewImage_->setFrameShape(QFrame::Box);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(overviewImage_, 0, Qt::AlignTop);
    layout->addLayout(side);
    resize(760, 460);
    // This call comes after the icon size is set, because the swatch pixmap takes that size.
    setIndicatorColor(QColor::fromRgba(defaults.indicatorColor));

    run_.addAction(start);
    connect(start, &QPushButton::clicked, this, &TfPosCard::onStart);
    connect(colorBox_, &QPushButton::clicked, this, [this] {
        const QColor chosen =
            QColorDialog::getColor(color_, this, QStringLiteral("Position Indicator Color"));
        // A cancelled dialog returns an invalid colour, which keeps the current one.
        if (chosen.isValid()) setIndicatorColor(chosen);
    });
}

void TfPosCard::showForProject() {
    overview_ = MakeCardOverview(GuideCardThumbnail(targets_.mainThumbnail, targets_.viewPicture),
                                 targets_.project.cfg);
    // KeepAspectRatio fits the whole overview inside the 420 by 420 label. For example, an 840 by
    // 600 picture shows as 420 by 300.
    overviewImage_->setPixmap(QPixmap::fromImage(overview_.picture.scaled(
        overviewImage_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    show();
    raise();
}

PosCardOptions TfPosCard::options() const {
    return {count_->value(), radius_->value(), lineSize_->value(), color_.rgba()};
}

void TfPosCard::setIndicatorColor(const QColor& color) {
    color_ = color;
    QPixmap swatch(colorBox_->iconSize());
    swatch.fill(color_);
    colorBox_->setIcon(QIcon(swatch));
}

void TfPosCard::onStart() {
    // The click is ignored while a run is on, or when the library reports no used slots.
    if (run_.running() || targets_.library.usedSlots() <= 0) return;
    // Cards need a saved project: the user is told, and nothing runs.
    if (!GuideCardProjectSaved(targets_.project)) {
        ShowInformationOkCancel(this, GuideCardUnsavedMessage);
        return;
    }
    // If the window was never shown, the overview is built here (which also shows the window), so
    // the worker never gets an empty picture.
    if (overview_.picture.isNull()) showForProject();
    // The result is shared so that the worker's result is still there for the done callback on the
    // window thread.
    auto run = std::make_shared<GuideCardRun>();
    // The overview and options are captured by value at start, so edits made during the run do not
    // reach the worker.
    run_.start(
        [this, overview = overview_, options = options(), run](const Progress& progress) {
            *run = PosCard_Output(targets_.project, targets_.library, overview, options, progress);
            return run->result;
        },
        [this](int, const QString& detail) {
            // An empty detail keeps the last text.
            if (!detail.isEmpty()) progressLabel_->setText(detail);
        },
        [this, run](const IoResult&) { finish(*run); });
}

void TfPosCard::finish(const GuideCardRun& run) {
    // This is emitted before the early return, so listeners hear of failed runs too.
    emit runFinished(run.result.ok, run.written);
    if (!run.result) return; // the program has shown what went wrong
    // A yes opens the card folder through the host.
    if (AskYesNo(this, GuideCardFinishedQuestion)) host_.open(run.folder);
}
