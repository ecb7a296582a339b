/*
 * Edits the library held in the shared object. It lists one row per used slot with a thumbnail,
 * adds photographs through work_.run, and keeps an owned-cap count per tile that the spin box and
 * CSV import and export change. present takes a lock on the library folder. hideEvent releases
 * that lock unless photographs are still being added; in that case addingEnded releases it once
 * the window is hidden. While adding, setAdding disables the commands, the list and the stock
 * controls, so nothing else changes the library under the running work. stockChanged_ records
 * unsaved count edits, and save writes the stock first, then the library, then its preview.
 */
#include "tilelib/ui/TfLibraryEditor.h"

#include "base/ui/Messages.h"
#include "base/ui/ToolWindow.h"
#include "output/ColorRange.h"
#include "tilelib/LibraryTexts.h"
#include "tilelib/PhotoFolder.h"
#include "tilelib/ReadyPicture.h"
#include "tilelib/TileLib.h"
#include "tilelib/ui/FittedPicture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// Side in pixels of each row's icon.
constexpr int ThumbnailSide = 32;
const QString CsvFilter = QStringLiteral("CSV files (*.csv)");

} // namespace

TfLibraryEditor::TfLibraryEditor(QWidget* owner, TTilelib& lib, LibraryWork work)
    : QWidget(owner, Qt::Window), lib_(lib), work_(std::move(work)) {
    setObjectName(QStringLiteral("TfLibraryEditor"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Edit Cap Image Library"));
    resize(556, 624);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // commands_ gathers the toolbar actions so setAdding can switch them all on or off at once.
    commands_ << tools->addAction(QStringLiteral("Add Tile Sample"), this,
                                  &TfLibraryEditor::addSamples);
    commands_.back()->setObjectName(QStringLiteral("Button_add"));
    commands_ << tools->addAction(QStringLiteral("Save Changes"), this, &TfLibraryEditor::save);
    commands_.back()->setObjectName(QStringLiteral("Button_save"));
    // Discarding only hides the window; hideEvent then releases the folder lock.
    commands_ << tools->addAction(QStringLiteral("Discard Changes"), this, &TfLibraryEditor::hide);
    commands_.back()->setObjectName(QStringLiteral("Button_discard"));

    CheckBox_findcap = new QCheckBox(QStringLiteral("Centre on the cap"), this);
    CheckBox_findcap->setObjectName(QStringLiteral("CheckBox_findcap"));
    CheckBox_findcap->setToolTip(
        QStringLiteral("Find the cap in each photograph and cut the photograph square around it"));
    ListBox_tiles = new QListWidget(this);
    ListBox_tiles->setObjectName(QStringLiteral("ListBox_tiles"));
    ListBox_tiles->setIconSize({ThumbnailSide, ThumbnailSide});
    SpinBox_owned = new QSpinBox(this);
    SpinBox_owned->setObjectName(QStringLiteral("SpinBox_owned"));
    // The spin box stays disabled until a row is current; showOwned and setAdding enable it.
    SpinBox_owned->setRange(0, MaxOwned);
    SpinBox_owned->setEnabled(false);
    SpinBox_owned->setToolTip(QStringLiteral("How many caps of the chosen tile you own"));
    auto* ownedLabel = new QLabel(QStringLiteral("Caps owned:"), this);
    ownedLabel->setBuddy(SpinBox_owned);
    Button_importstock = new QPushButton(QStringLiteral("Import Stock..."), this);
    Button_importstock->setObjectName(QStringLiteral("Button_importstock"));
    Button_importstock->setToolTip(
        QStringLiteral("Read the caps owned from a CSV file: Tile ID,Owned,File Name"));
    Button_exportstock = new QPushButton(QStringLiteral("Export Stock..."), this);
    Button_exportstock->setObjectName(QStringLiteral("Button_exportstock"));
    Button_exportstock->setToolTip(QStringLiteral("Write the caps owned to a CSV file"));
    ProgressBar_add = new QProgressBar(this);
    ProgressBar_add->setObjectName(QStringLiteral("ProgressBar_add"));
    Button_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Button_cancel->setObjectName(QStringLiteral("Button_cancel"));
    Button_cancel->setEnabled(false);
    Button_colorrange = new QPushButton(QStringLiteral("Show Color Range"), this);
    Button_colorrange->setObjectName(QStringLiteral("Button_colorrange"));
    Image_colorrange = new QLabel(this);
    Image_colorrange->setObjectName(QStringLiteral("Image_colorrange"));
    Image_colorrange->setFixedSize(540, 180);
    Image_colorrange->setFrameShape(QFrame::StyledPanel);

    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(ownedLabel);
    stockRow->addWidget(SpinBox_owned);
    stockRow->addStretch(1);
    stockRow->addWidget(Button_importstock);
    stockRow->addWidget(Button_exportstock);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(ProgressBar_add, 1);
    progressRow->addWidget(Button_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setMenuBar(tools);
    layout->addWidget(CheckBox_findcap);
    layout->addWidget(ListBox_tiles, 1);
    layout->addLayout(stockRow);
    layout->addLayout(progressRow);
    layout->addWidget(Button_colorrange, 0, Qt::AlignLeft);
    layout->addWidget(Image_colorrange, 0, Qt::AlignHCenter);

    connect(ListBox_tiles, &QListWidget::itemClicked, this, &TfLibraryEditor::tileClicked);
    connect(ListBox_tiles, &QListWidget::currentRowChanged, this, &TfLibraryEditor::showOwned);
    connect(SpinBox_owned, &QSpinBox::valueChanged, this, &TfLibraryEditor::ownedChanged);
    connect(Button_importstock, &QPushButton::clicked, this, &TfLibraryEditor::importStock);
    connect(Button_exportstock, &QPushButton::clicked, this, &TfLibraryEditor::exportStock);
    connect(Button_colorrange, &QPushButton::clicked, this, &TfLibraryEditor::showColorRange);
    // cancel may be empty; it only asks the running work to stop, and the end still arrives
    // through addingEnded.
    connect(Button_cancel, &QPushButton::clicked, this, [this] {
        if (work_.cancel) work_.cancel();
    });
}

void TfLibraryEditor::present() {
    // The lock may still be held when present is called while adding goes on after a hide; it is
    // then kept, not taken again.
    if (!lock_.held()) {
        lock_ = FolderLock::take(lib_.rootFolder());
        if (!lock_.held()) {
            ShowWarning(parentWidget(), lock_.problem());
            return;
        }
    }
    // Counts read fresh from disk start out as unchanged.
    stockChanged_ = false;
    // A stock file that cannot be read is told and left alone until a count is changed.
    if (IoResult read = stock_.load(lib_.rootFolder()); !read) {
        // Clearing leaves an empty stock behind a failed read, so the list is built without
        // counts.
        stock_.clear();
        ShowWarning(this, read.message);
    }
    fillList();
    show();
    raise();
}

void TfLibraryEditor::fillList() {
    ListBox_tiles->clear();
    // Row i stands for slot i; rowText, tileClicked, showOwned and the stock all use the row as
    // the slot index.
    for (int i = 0; i < lib_.usedSlots(); ++i) {
        QImage ready;
        // A picture that cannot be read still gets a row, keeping rows aligned with slots, and its
        // tip carries the error instead of the path.
        const IoResult read = ReadReadyPicture(lib_, i, ready);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(TileThumbnail(ready))),
                                         rowText(i), ListBox_tiles);
        item->setToolTip(read ? QDir::toNativeSeparators(lib_.GetFullName(i)) : read.message);
        item->setStatusTip(item->toolTip());
    }
}

void TfLibraryEditor::addSamples() {
    const QString folder = SamplePhotoFolder(
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath());
    const QStringList files = QFileDialog::getOpenFileNames(
        this, QStringLiteral("Add Tile Sample"), folder, SamplePhotoFilters().join(";;"));
    if (!files.isEmpty()) addPhotographs(files);
}

bool TfLibraryEditor::addPhotographs(const QStringList& files) {
    // A second add while one runs is refused silently.
    if (adding_) return false;
    AddImgOptions options;
    options.findCap = CheckBox_findcap->isChecked();
    options.skipUnreadable = true;
    // Shared so the work and the ending callback see the same result; each lambda holds a copy, so
    // it outlives this call.
    auto added = std::make_shared<AddImgResult>();
    // ExpandPhotoFolders runs here, when the lambda is made, before the work starts.
    const bool started = work_.run(
        [this, added, files = ExpandPhotoFolders(files), options](const Progress& progress) {
            *added = lib_.AddImgFiles(files, progress, options);
            // Maps the add status onto IoResult: cancelled, failed with its message, or success.
            if (added->status == AddStatus::Cancelled) return IoResult::cancel();
            if (added->status == AddStatus::Failed) return IoResult::failure(added->message);
            return IoResult{};
        },
        [this](int percent, const QString&) { ProgressBar_add->setValue(percent); },
        [this, added](const IoResult& result) { addingEnded(*added, result); });
    // run refuses when other long work is running; then nothing has changed and adding_ stays
    // false.
    if (!started) {
        ShowWarning(this, QStringLiteral("Other work is running. Please add the photographs "
                                         "when it has ended."));
        return false;
    }
    // Set only after the run started, so a refused run leaves the controls enabled.
    setAdding(true);
    return true;
}

void TfLibraryEditor::addingEnded(const AddImgResult& added, const IoResult& result) {
    setAdding(false);
    // If the window was hidden while adding, hideEvent kept the lock, so it is released now.
    if (!isVisible()) lock_.release();
    // The list is rebuilt from the library whether or not any tile was added.
    fillList();
    emit photographsAdded();
    // A failure is shown by the program's long work; what was left out is told here.
    if (const QString report = AddedPhotosReport(added, lib_.Count);
        !report.isEmpty() && !result.cancelled)
        ShowInformation(this, report);
}

void TfLibraryEditor::hideEvent(QHideEvent* event) {
    // Photographs being added are written on; the lock goes when they are in.
    if (!adding_) lock_.release();
    // Passed on so the base class still handles the hide.
    QWidget::hideEvent(event);
}

void TfLibraryEditor::setAdding(bool adding) {
    adding_ = adding;
    for (QAction* command : commands_) command->setEnabled(!adding);
    Button_colorrange->setEnabled(!adding);
    Button_importstock->setEnabled(!adding);
    Button_exportstock->setEnabled(!adding);
    // The spin box comes back only when a row is current, matching showOwned.
    SpinBox_owned->setEnabled(!adding && ListBox_tiles->currentRow() >= 0);
    ListBox_tiles->setEnabled(!adding);
    Button_cancel->setEnabled(adding);
    // Resetting at both start and end leaves an empty bar between adds.
    ProgressBar_add->setValue(0);
}

void TfLibraryEditor::save() {
    // The stock goes first: when it cannot be written nothing is, and the counts stay here.
    if (stockChanged_) {
        // A failed stock write returns before the library is touched, so a retry starts from the
        // same state.
        if (IoResult saved = stock_.save(lib_.rootFolder(), lib_.usedSlots()); !saved) {
            ShowWarning(this,
                        saved.message +
                            QStringLiteral("\nNothing was saved; the changes are still here."));
            return;
        }
        // Cleared as soon as the stock is written, so a later retry after a failed library save
        // does not write the stock again.
        stockChanged_ = false;
    }
    IoResult saved = lib_.SaveTilelib();
    // The preview is built only after the library saved.
    if (saved) saved = lib_.BuildPreview();
    // A success that carries a message is shown too, and the window still closes after it.
    if (!saved.message.isEmpty()) ShowWarning(this, saved.message);
    if (!saved) return;
    emit librarySaved();
    hide();
}

void TfLibraryEditor::showColorRange() {
    QImage chart;
    // The chart is drawn into an empty image, and ShowFitted fits it to the fixed 540 x 180 label.
    DrawColorRange(chart, CountLibraryColors(lib_), ColorRangeThreeWheels);
    ShowFitted(Image_colorrange, chart);
}

void TfLibraryEditor::tileClicked() {
    const int row = ListBox_tiles->currentRow();
    if (row < 0) return;
    // currentTile_ follows every click, even on a tile whose photograph is missing.
    currentTile_ = row;
    if (QFileInfo::exists(lib_.GetsourceName(row))) emit tileOpened(row);
}

QString TfLibraryEditor::rowText(int row) const {
    // Whether counts show depends on stock_.known(), so every row takes the same form.
    return stock_.known() ? StockedTileListText(row, lib_.itemName(row), stock_.owned(row))
                          : TileListText(row, lib_.itemName(row));
}

void TfLibraryEditor::showOwned(int row) {
    // Blocking the spin box's signals keeps setValue from reaching ownedChanged, so moving between
    // rows never marks the stock changed.
    const QSignalBlocker quiet(SpinBox_owned);
    // Row is -1 when the list is cleared, and the box then shows 0.
    SpinBox_owned->setValue(row >= 0 ? stock_.owned(row) : 0);
    SpinBox_owned->setEnabled(row >= 0 && !adding_);
}

void TfLibraryEditor::ownedChanged(int count) {
    const int row = ListBox_tiles->currentRow();
    if (row < 0) return;
    // The first edit can make the stock known, and then every row must gain its count; after that
    // only the edited row changes.
    const bool wasKnown = stock_.known();
    stock_.setOwned(row, count);
    stockChanged_ = true;
    // Once the stock is known every line shows its count.
    if (wasKnown)
        ListBox_tiles->item(row)->setText(rowText(row));
    else
        showStockTexts();
}

void TfLibraryEditor::showStockTexts() {
    // Rewrites every row so each one matches the stock's current known state.
    for (int i = 0; i < ListBox_tiles->count(); ++i) ListBox_tiles->item(i)->setText(rowText(i));
}

void TfLibraryEditor::importStock() {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Stock"),
                                                      lib_.rootFolder(), CsvFilter);
    if (file.isEmpty()) return;
    // A failed import leaves stockChanged_ as it was and the rows untouched.
    if (IoResult read = ImportStockCsv(file, lib_, stock_); !read) {
        ShowWarning(this, read.message);
        return;
    }
    stockChanged_ = true;
    showStockTexts();
    // Updates the spin box for the current row through showOwned, without marking another edit.
    showOwned(ListBox_tiles->currentRow());
}

void TfLibraryEditor::exportStock() {
    // The dialog opens on stock.csv in the library's root folder.
    QFileDialog dialog(this, QStringLiteral("Export Stock"),
                       QDir(lib_.rootFolder()).filePath(QStringLiteral("stock.csv")), CsvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets .csv.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Leaves on cancel or when no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    if (IoResult written = ExportStockCsv(stock_, lib_, dialog.selectedFiles().constFirst());
        !written)
        ShowWarning(this, written.message);
}
