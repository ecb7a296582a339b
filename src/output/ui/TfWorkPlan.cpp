/*
 * Builds the work plan window and runs its two jobs. Each button first passes the controls through
 * updateSettings, which validates them, refreshes the size label and writes a changed ID text size
 * back to targets_. The job then runs through run_ with the drawing inputs, settings and fill
 * choice captured at the click. "One Page" keeps its picture in page_, which showPage scales by
 * the zoom slider into the preview label. "Output All Page" writes the pages into a chosen folder,
 * and every finished run emits runFinished.
 */
#include "output/ui/TfWorkPlan.h"

#include "base/ShortText.h"
#include "base/WrittenText.h"
#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "output/NumberText.h"
#include "output/assembly/WorkPlanPages.h"
#include "output/ui/OutputControls.h"
#include "output/ui/OutputDialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

namespace {

// The zoom slider is a percentage: showPage divides its value by 100, so the start value 94 shows
// a page at 0.94 of its drawn size, and the range runs from a tenth to twice.
constexpr int ZoomMinimum = 10;
constexpr int ZoomMaximum = 200;
constexpr int ZoomStart = 94;

} // namespace

TfWorkPlan::TfWorkPlan(const OutputTargets& targets, const OutputHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), targets_(targets), host_(host),
      run_(host, this, QStringLiteral("ProgressBar1")) {
    setObjectName(QStringLiteral("TfWorkPlan"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Work Plan Generator"));
    const WorkPlanControls defaults;

    auto* info = new QGroupBox(QStringLiteral("Project Info"), this);
    sizeLabel_ = MakeLabel(info, "Label_size", QStringLiteral("Mosaic Size:"));
    auto* tileCount = MakeLabel(info, "Label_tilecount", QStringLiteral("Tile Count"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(sizeLabel_);
    infoLayout->addWidget(tileCount);

    auto* pages = new QGroupBox(QStringLiteral("Page Divisions"), this);
    // The boxes go down to 0 as the user may type it; such a count is refused with a message.
    pagesH_ = MakeSpinBox(pages, "SpinEdit_pagesH", 0, 100, defaults.pagesH);
    pagesV_ = MakeSpinBox(pages, "SpinEdit_pagesV", 0, 100, defaults.pagesV);
    auto* sizes = new QGroupBox(QStringLiteral("Page Size in Pixel"), pages);
    auto* sizesLayout = new QVBoxLayout(sizes);
    // There is one radio button per entry of WorkPlanPageSizes, and the one equal to the default
    // page size starts checked; if none matches, none is checked and controls() leaves pagePixels
    // at its default.
    for (int i = 0; i < 3; ++i) {
        const int px = WorkPlanPageSizes[i];
        pageSizes_[i] = new QRadioButton(QStringLiteral("%1x%1").arg(px), sizes);
        pageSizes_[i]->setObjectName(QStringLiteral("RadioButton_%1").arg(px));
        pageSizes_[i]->setChecked(px == defaults.pagePixels);
        sizesLayout->addWidget(pageSizes_[i]);
    }
    auto* pagesLayout = new QFormLayout(pages);
    pagesLayout->addRow(QStringLiteral("Horizontal Page Count"), pagesH_);
    pagesLayout->addRow(QStringLiteral("Vertical Page Count"), pagesV_);
    pagesLayout->addRow(sizes);

    auto* guide = new QGroupBox(QStringLiteral("Guide text and color"), this);
    fontSize_ =
        MakeSpinBox(guide, "SpinEdit_fontsize", 1, 500, static_cast<int>(defaults.fontSize));
    fillColor_ = new QCheckBox(QStringLiteral("Fill cell with tile Color "), guide);
    fillColor_->setObjectName(QStringLiteral("CheckBox_fillcolor"));
    fillColor_->setChecked(defaults.fillTileColor);
    colorCount_ = MakeSpinBox(guide, "SpinEdit_colorcount", 1, 1000, defaults.colorCount);
    auto* guideLayout = new QFormLayout(guide);
    guideLayout->addRow(QStringLiteral("TileID Text Size"), fontSize_);
    guideLayout->addRow(fillColor_);
    guideLayout->addRow(QStringLiteral("Max Color Count Per Page:"), colorCount_);

    auto* onePage = MakeButton(this, "Button_onepage", QStringLiteral("One Page"));
    pageX_ = new QLineEdit(QStringLiteral("0"), this);
    pageX_->setObjectName(QStringLiteral("Edit_pageX"));
    pageY_ = new QLineEdit(QStringLiteral("0"), this);
    pageY_->setObjectName(QStringLiteral("Edit_pageY"));
    auto* onePageRow = new QHBoxLayout;
    onePageRow->addWidget(onePage);
    onePageRow->addWidget(new QLabel(QStringLiteral("X"), this));
    onePageRow->addWidget(pageX_);
    onePageRow->addWidget(new QLabel(QStringLiteral("Y"), this));
    onePageRow->addWidget(pageY_);

    auto* outputAll = MakeButton(this, "Button_outputall", QStringLiteral("Output All Page"));
    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(outputAll);
    outputRow->addWidget(run_.cancelButton());

    auto* side = new QVBoxLayout;
    side->addWidget(info);
    side->addWidget(pages);
    side->addWidget(guide);
    side->addLayout(onePageRow);
    side->addWidget(run_.bar());
    side->addLayout(outputRow);
    side->addStretch();

    zoom_ = new QSlider(Qt::Horizontal, this);
    zoom_->setObjectName(QStringLiteral("TrackBar_zoom"));
    zoom_->setRange(ZoomMinimum, ZoomMaximum);
    zoom_->setValue(ZoomStart);
    scaleLabel_ = MakeLabel(this, "Label_scale", QStringLiteral("Scale: 1"));
    preview_ = MakeLabel(this, "Image_page");
    preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With widgetResizable off, the scroll area leaves the preview label at the size showPage
    // gives it, so a page larger than the view scrolls instead of shrinking.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    scroll->setWidgetResizable(false);
    auto* zoomBar = new QHBoxLayout;
    zoomBar->addWidget(zoom_);
    zoomBar->addWidget(scaleLabel_);
    auto* previewSide = new QVBoxLayout;
    previewSide->addLayout(zoomBar);
    previewSide->addWidget(scroll, 1);

    auto* layout = new QHBoxLayout(this);
    auto* sideHolder = new QWidget(this);
    sideHolder->setLayout(side);
    sideHolder->setFixedWidth(300);
    layout->addWidget(sideHolder);
    layout->addLayout(previewSide, 1);
    resize(1000, 700);

    for (QWidget* control : {static_cast<QWidget*>(onePage), static_cast<QWidget*>(outputAll)})
        run_.addAction(control);
    connect(onePage, &QPushButton::clicked, this, &TfWorkPlan::onOnePage);
    connect(outputAll, &QPushButton::clicked, this, &TfWorkPlan::onOutputAll);
    connect(zoom_, &QSlider::valueChanged, this, &TfWorkPlan::onZoom);
}

void TfWorkPlan::showForProject() {
    // The text size box holds integers, so the main view's float size is rounded: 12.6 shows as
    // 13.
    fontSize_->setValue(qRound(targets_.idTextSize));
    sizeLabel_->setText(MosaicSizeLabel(targets_.project.cfg,
                                        QString::fromStdString(targets_.project.SizeUnitStr)));
    show();
    raise();
}

WorkPlanControls TfWorkPlan::controls() const {
    WorkPlanControls c;
    c.colorCount = colorCount_->value();
    c.pagesH = pagesH_->value();
    c.pagesV = pagesV_->value();
    for (int i = 0; i < 3; ++i)
        if (pageSizes_[i]->isChecked()) c.pagePixels = WorkPlanPageSizes[i];
    c.fontSize = static_cast<float>(fontSize_->value());
    c.fillTileColor = fillColor_->isChecked();
    return c;
}

std::optional<TPlanSettings> TfWorkPlan::updateSettings() {
    const WorkPlanControls c = controls();
    // The size label is refreshed before validation, so it shows the project's current size even
    // when the controls are refused.
    sizeLabel_->setText(MosaicSizeLabel(targets_.project.cfg,
                                        QString::fromStdString(targets_.project.SizeUnitStr)));
    if (const std::optional<QString> problem = ValidateWorkPlanControls(c)) {
        ShowError(this, *problem);
        return std::nullopt;
    }
    const TPlanSettings settings = Workplan_UpdateSettings(c, targets_.project.cfg);
    // A size is written back and announced only when it differs from the stored one, so repeated
    // runs at the same size emit no idTextSizeChanged.
    if (targets_.idTextSize != settings.FontSize) {
        targets_.idTextSize = settings.FontSize;
        emit idTextSizeChanged(settings.FontSize);
    }
    return settings;
}

void TfWorkPlan::onOnePage() {
    // A click while a job is running is ignored before any settings are read or messages are
    // shown.
    if (run_.running()) return;
    const std::optional<TPlanSettings> settings = updateSettings();
    if (!settings) return;
    QString problem;
    const std::optional<PageIndex> typed = ParsePageBoxes(pageX_->text(), pageY_->text(), problem);
    if (!typed) {
        ShowError(this, problem);
        return;
    }
    // ClampToLastPage turns the typed index into the page that is drawn, using the page grid of
    // the settings just computed.
    const PageIndex page = ClampToLastPage(*settings, *typed);
    // The worker lambda draws into this picture and the completion lambda copies it into page_;
    // both hold their own shared reference, so the image lives until both are done.
    auto picture = std::make_shared<QImage>();
    run_.start(
        [inputs = targets_.drawInputs(settings->FontSize), settings = *settings,
         fill = fillColor_->isChecked(), page, picture](const Progress& progress) {
            return DrawWorkPlanPage(inputs, settings, fill, page, *picture, progress);
        },
        {},
        [this, picture](const IoResult& result) {
            // A cancelled run leaves the previous preview in place; any other ending replaces
            // page_ with the picture and redraws it at the current zoom.
            if (!result.cancelled) {
                page_ = *picture;
                showPage();
            }
            // runFinished is emitted on every ending, cancelled runs included.
            emit runFinished(result.ok);
        });
}

void TfWorkPlan::onOutputAll() {
    if (run_.running()) return;
    const std::optional<TPlanSettings> settings = updateSettings();
    if (!settings) return;
    // The dialog's start folder is worked out from the project's root path and the user's projects
    // folder; an empty result stops here without starting a run.
    const QString folder = AskOutputFolder(
        this, QStringLiteral("picker"),
        DialogStartFolder(ToQString(targets_.project.cfg.RootPath), host_.userProjects));
    if (folder.isEmpty()) return;
    run_.start(
        [inputs = targets_.drawInputs(settings->FontSize), settings = *settings,
         fill = fillColor_->isChecked(), folder](const Progress& progress) {
            return WriteWorkPlanPages(inputs, settings, fill, folder, progress);
        },
        {},
        [this, folder](const IoResult& result) {
            // The completion message naming the folder appears only when the run reports success.
            if (result.ok) run_.showDone(WrittenText(QStringLiteral("Work plan pages"), folder));
            emit runFinished(result.ok);
        });
}

void TfWorkPlan::onZoom(int value) {
    // The scale label follows the slider even before any page exists; in that case showPage
    // returns at once.
    scaleLabel_->setText(WorkPlanZoomText(value));
    showPage();
}

void TfWorkPlan::showPage() {
    if (page_.isNull()) return;
    // Each zoom scales from the full-size page_, not from the last shown pixmap, so zooming in and
    // out loses no detail. For example, a 1000 x 800 page at 94 is shown at 940 x 752.
    const double scale = zoom_->value() / 100.0;
    // qMax keeps each side at least one pixel: a 4-pixel-wide page at zoom 10 gives qRound(0.4) =
    // 0, which is raised to 1.
    const QSize shown(qMax(1, qRound(page_.width() * scale)),
                      qMax(1, qRound(page_.height() * scale)));
    preview_->setPixmap(
        QPixmap::fromImage(page_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    preview_->resize(shown);
}
