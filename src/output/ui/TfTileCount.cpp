/*
 * Tile count window. It lists each tile the project uses with a thumbnail, text and a check mark,
 * in ID or count order, and keeps table_ so that list rows map back to tiles. Render Mosaic writes
 * the check marks into the library's enable flags and asks the host to redraw. Save, Export and
 * Caps to Collect Next run on the worker through the host's long work and emit runFinished when
 * done. The caps panel beside the list shows only with a collect result, and widens the window by
 * its own width while visible.
 */
#include "output/ui/TfTileCount.h"

#include "base/ShortText.h"
#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "output/assembly/OutputRun.h"
#include "output/assembly/TileCountWorkbook.h"
#include "output/assembly/TileListImages.h"
#include "output/ui/OutputControls.h"
#include "output/ui/OutputDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace {

// The caps panel: the swatches, 320 pixels wide, and room for the scroll bar.
constexpr int CollectPanelWidth = 360;

} // namespace

// This window has no OutputRunControls. Its controls go into actions_ so setBusy can switch them
// all together.
TfTileCount::TfTileCount(const OutputTargets& targets, const OutputHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), targets_(targets), host_(host) {
    setObjectName(QStringLiteral("TfTileCount"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Tile count"));

    byId_ = new QRadioButton(QStringLiteral("Order By Tile ID"), this);
    byId_->setObjectName(QStringLiteral("RadioButton_byid"));
    byId_->setChecked(true);
    byCount_ = new QRadioButton(QStringLiteral("Order By Tile Count"), this);
    byCount_->setObjectName(QStringLiteral("RadioButton_bycount"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListView_tiles"));
    list_->setIconSize(QSize(ListThumbnailSide, ListThumbnailSide));
    // Uniform item sizes let the list skip measuring each row.
    list_->setUniformItemSizes(true);
    list_->setFont(QFont(QStringLiteral("Monospace")));

    // Each button made here is also added to actions_.
    const auto addButton = [this](const char* name, const QString& text) {
        QPushButton* b = MakeButton(this, name, text);
        actions_ << b;
        return b;
    };
    QPushButton* render = addButton("Button_render", QStringLiteral("Render Mosaic"));
    QPushButton* collect = addButton("Button_collect", QStringLiteral("Caps to Collect Next"));
    collect->setToolTip(QStringLiteral("The colours the mosaic lacks, ranked by how much one more "
                                       "cap of each would lower its error"));
    QPushButton* save = addButton("Button_save", QStringLiteral("Save "));
    QPushButton* excel = addButton("Button_excel", QStringLiteral("Export Excel (Win Version)"));

    // The order buttons and the list are also disabled while busy, so the list cannot be refilled
    // or its checks changed during work.
    actions_ << byId_ << byCount_ << list_;

    collectPanel_ = new QWidget(this);
    collectPanel_->setObjectName(QStringLiteral("Panel_collect"));
    collectSummary_ = MakeLabel(collectPanel_, "Label_collect");
    collectSummary_->setWordWrap(true);
    collectSwatches_ = MakeLabel(collectPanel_, "Image_collect");
    collectSwatches_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* swatchScroll = new QScrollArea(collectPanel_);
    swatchScroll->setWidget(collectSwatches_);
    swatchScroll->setWidgetResizable(true);
    swatchScroll->setBackgroundRole(QPalette::Base);
    auto* panel = new QVBoxLayout(collectPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(MakeLabel(collectPanel_, "Label_collecttitle",
                               QStringLiteral("<b>Caps to collect next</b>")));
    panel->addWidget(collectSummary_);
    panel->addWidget(swatchScroll, 1);
    collectPanel_->setFixedWidth(CollectPanelWidth);
    // Hidden at first; showCaps decides when it shows and resizes the window to match.
    collectPanel_->hide();

    auto* order = new QHBoxLayout;
    order->addWidget(byId_);
    order->addWidget(byCount_);
    order->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(render);
    buttons->addWidget(collect);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(excel);
    auto* listAndCaps = new QHBoxLayout;
    listAndCaps->addWidget(list_, 1);
    listAndCaps->addWidget(collectPanel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(order);
    layout->addLayout(listAndCaps, 1);
    layout->addLayout(buttons);
    resize(640, 560);

    // toggled fires for both buttons of the pair, and only the one turning on refills, so a change
    // of order fills the list once.
    connect(byId_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) TileCount_Fill();
    });
    connect(byCount_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) TileCount_Fill();
    });
    connect(render, &QPushButton::clicked, this, &TfTileCount::onRender);
    connect(collect, &QPushButton::clicked, this, &TfTileCount::onCollect);
    connect(save, &QPushButton::clicked, this, &TfTileCount::onSave);
    connect(excel, &QPushButton::clicked, this, &TfTileCount::onExport);
}

// Rebuilds the list and table_ from scratch, so check marks that were not rendered are lost.
void TfTileCount::TileCount_Fill() {
    list_->clear();
    // The free function does the counting and ordering; this member only moves its rows into the
    // widgets.
    const TileCountList filled = ::TileCount_Fill(
        targets_.project, targets_.library,
        byCount_->isChecked() ? TileCountOrder::ByCount : TileCountOrder::ByTileId, targets_.stock);
    table_ = filled.table;
    for (const TileCountRow& row : filled.rows) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(row.thumbnail)), row.text, list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    }
    // A photo that cannot be read leaves the list filled up to it.
    table_.resize(filled.rows.size());
    // The error is shown after the partial list is in place.
    if (!filled.result) ShowError(this, filled.result.message);
}

void TfTileCount::showForProject() {
    // Any panel from an earlier collect is hidden, and the window shrinks back before the list is
    // refilled.
    showCaps(nullptr);
    TileCount_Fill();
    show();
    raise();
}

void TfTileCount::setBusy(bool busy) {
    // setBusy(false) enables every action again, whatever its earlier state.
    for (QWidget* control : actions_) control->setEnabled(!busy);
}

// One flag per list row, in row order, which matches table_ after a fill.
QList<bool> TfTileCount::checkMarks() const {
    QList<bool> checked;
    for (int row = 0; row < list_->count(); ++row)
        checked.push_back(list_->item(row)->checkState() == Qt::Checked);
    return checked;
}

void TfTileCount::onRender() {
    // The checks reach the library before the render starts, and the render draws only switched-on
    // tiles.
    const QList<bool> checked = checkMarks();
    ApplyTileChecks(table_, std::span<const bool>(checked.constData(), checked.size()),
                    targets_.library);
    // After the render the list is refilled, so the counts follow the new mosaic.
    host_.renderMosaic([this](const IoResult& result) {
        showCaps(nullptr);
        TileCount_Fill();
        emit runFinished(result.ok);
    });
}

void TfTileCount::onSave() {
    const QString file = AskFileToSave(
        this, DialogStartFolder(ToQString(targets_.project.cfg.RootPath), host_.userProjects),
        QStringLiteral("TileCountList"), QStringLiteral("*.jpg (*.jpg)"), QStringLiteral("jpg"));
    if (file.isEmpty()) return;
    // The tile list images are written on the worker; no listener is given.
    host_.runLongWork(
        [this, file](const Progress& progress) {
            return WriteTileListImages(targets_.project, targets_.library, file, progress,
                                       targets_.stock);
        },
        {}, [this](const IoResult& result) { emit runFinished(result.ok); });
}

void TfTileCount::onExport() {
    const QString file = AskFileToSave(
        this, DialogStartFolder(ToQString(targets_.project.cfg.RootPath), host_.userProjects),
        TileCountWorkbookName, QStringLiteral("Excel workbook (*.xlsx)"), QStringLiteral("xlsx"));
    if (file.isEmpty()) return;
    host_.runLongWork(
        [this, file](const Progress&) {
            return WriteTileCountWorkbook(targets_.project, targets_.library, file, targets_.stock);
        },
        {},
        [this, file](const IoResult& result) {
            // The workbook opens in the desktop's default program only on success.
            if (result) host_.open(file);
            emit runFinished(result.ok);
        });
}

void TfTileCount::onCollect() {
    auto caps = std::make_shared<std::vector<CapToCollect>>();
    // collecting_ records whether the run started, because runLongWork returns false while other
    // work runs. The inputs take the number text size as it is at start.
    collecting_ = host_.runLongWork(
        [inputs = targets_.drawInputs(targets_.idTextSize), caps](const Progress& progress) {
            *caps = CapsToCollect(inputs, CapsToCollectShown, progress);
            // A run that is not cancelled counts as success.
            return progress.cancelled() ? IoResult::cancel() : IoResult{};
        },
        {},
        [this, caps](const IoResult& result) {
            collecting_ = false;
            // Only success shows the panel. An empty result still shows the summary, with no
            // swatches.
            if (result) showCaps(caps.get());
            emit runFinished(result.ok);
        });
}

// For example, a 640-wide window becomes 1000 wide while the panel shows and 640 again once it
// hides.
void TfTileCount::showCaps(const std::vector<CapToCollect>* caps) {
    // The window grows by the panel while it is shown.
    if (!caps) {
        // Checking visibility first keeps a repeated hide from shrinking the window twice.
        if (!collectPanel_->isHidden()) {
            collectPanel_->hide();
            resize(width() - CollectPanelWidth, height());
        }
        return;
    }
    collectSummary_->setText(CapsToCollectSummary(*caps));
    // An empty caps list clears the picture instead of drawing swatches.
    collectSwatches_->setPixmap(caps->empty() ? QPixmap()
                                              : QPixmap::fromImage(CapsToCollectSwatches(*caps)));
    // Likewise, a new result while the panel shows only replaces its content and does not grow the
    // window again.
    if (collectPanel_->isHidden()) {
        collectPanel_->show();
        resize(width() + CollectPanelWidth, height());
    }
}
