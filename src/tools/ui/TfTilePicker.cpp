/*
 * The picker window shows the current cell's card and text on the left and a scrollable strip of
 * candidate cards on the right, with a button for the next worst cell. setCell asks the TilePicker
 * to take a cell, then redraws the info and the strip and outlines the cell in the main view.
 * Strip clicks, the keys 1 to 9 and the arrow keys become choices or moves through the TilePicker.
 * Choices go out as edited, so EditTools can refresh the view.
 */
#include "tools/ui/TfTilePicker.h"

#include "base/ui/ToolWindow.h"
#include "tools/ui/CandidatePicture.h"
#include "tools/ui/MessageBoxes.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TfTilePicker::TfTilePicker(TilePicker& picker, QAction* nextWorst, QWidget* parent)
    : QWidget(parent, Qt::Tool), picker_(picker) {
    setObjectName(QStringLiteral("TfTilePicker"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Tile Picker"));
    // Strong focus lets the window take the arrow and digit keys; the strip, the scroll bar and
    // the button take no focus.
    setFocusPolicy(Qt::StrongFocus);

    auto* info = new QGroupBox(QStringLiteral("Cell Info"), this);
    info->setObjectName(QStringLiteral("GroupBox_cellinfo"));
    cellImage_ = namedLabel(QStringLiteral("Image_cell"), {}, info);
    cellImage_->setFixedSize(TileColorCardWidth, TileColorCardHeight);
    pos_ = namedLabel(QStringLiteral("Label_pos"), QStringLiteral("Pos"), info);
    color_ = namedLabel(QStringLiteral("Label_color"), QStringLiteral("Color"), info);
    tileId_ = namedLabel(QStringLiteral("Label_tileid"), QStringLiteral("Tild ID"), info);
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(cellImage_, 0, Qt::AlignHCenter);
    for (QLabel* label : {pos_, color_, tileId_}) infoLayout->addWidget(label);
    infoLayout->addStretch();

    matchGroup_ = new QGroupBox(MatchTitle(0), this);
    matchGroup_->setObjectName(QStringLiteral("GroupBox_match"));
    candidates_ = new CandidatePicture(matchGroup_);
    scroll_ = new QScrollBar(Qt::Horizontal, matchGroup_);
    scroll_->setObjectName(QStringLiteral("ScrollBar_candidates"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    // One arrow step moves a quarter card and one page moves a whole view of the strip.
    scroll_->setSingleStep(TileColorCardWidth / 4);
    scroll_->setPageStep(StripViewWidth);
    scroll_->setRange(0, 0);
    auto* worst = new QToolButton(matchGroup_);
    worst->setObjectName(QStringLiteral("Button_nextworst"));
    worst->setDefaultAction(nextWorst);
    worst->setFocusPolicy(Qt::NoFocus);
    auto* matchLayout = new QVBoxLayout(matchGroup_);
    matchLayout->addWidget(candidates_);
    matchLayout->addWidget(scroll_);
    matchLayout->addWidget(worst, 0, Qt::AlignRight);
    // The action is added to the window too, so its F3 shortcut works while the picker has focus.
    addAction(nextWorst);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(matchGroup_);
    // The size is fixed to the laid-out hint because the card and the picture have fixed sizes.
    setFixedSize(sizeHint());

    connect(scroll_, &QScrollBar::valueChanged, this, &TfTilePicker::onStripScrolled);
    connect(candidates_, &CandidatePicture::clicked, this, &TfTilePicker::onStripClicked);
}

bool TfTilePicker::setCell(CellHit hit) {
    const PickResult result = picker_.TilePicker_SetCell(hit);
    // A busy picker or a hit without a cell changes nothing and returns false.
    if (!result.taken) return false;
    showCellInfo();
    showStrip();
    emit cellOutlined(picker_.outline());
    // The error box comes after everything that did load is shown.
    if (!result.loaded)
        ShowMessage(this, QMessageBox::Critical, windowTitle(), result.loaded.message);
    return true;
}

void TfTilePicker::refreshCell() {
    if (!picker_.hasCell()) return;
    const IoResult loaded = picker_.refreshCell().loaded;
    showCellInfo();
    if (!loaded) ShowMessage(this, QMessageBox::Critical, windowTitle(), loaded.message);
}

void TfTilePicker::clear() {
    // The picker's state is cleared before the labels and the strip are redrawn from it; the title
    // is reset because showCellInfo keeps the old caption when the new one is empty.
    picker_.projectReplaced();
    showCellInfo();
    showStrip();
    setWindowTitle(QStringLiteral("Tile Picker"));
    emit cellOutlined({});
}

void TfTilePicker::showCellInfo() {
    const PickerCellInfo& info = picker_.cellInfo();
    cellImage_->setPixmap(QPixmap::fromImage(info.card));
    pos_->setText(info.pos);
    color_->setText(info.color);
    tileId_->setText(info.tileId);
    if (!info.caption.isEmpty()) setWindowTitle(info.caption);
}

void TfTilePicker::showStrip() {
    scroll_->setRange(0, picker_.scrollMax());
    scroll_->setEnabled(picker_.scrollMax() > 0);
    matchGroup_->setTitle(MatchTitle(picker_.candidateCount()));
    // setValue(0) at 0 emits no valueChanged, so in that case onStripScrolled runs directly.
    if (scroll_->value() != 0)
        scroll_->setValue(0); // redraws the visible part
    else
        onStripScrolled(0);
}

void TfTilePicker::onStripScrolled(int value) {
    // A null strip clears the picture instead of cutting a part out of it.
    candidates_->setPicture(picker_.strip().isNull() ? QImage()
                                                     : StripVisiblePart(picker_.strip(), value));
}

void TfTilePicker::onStripClicked(double x) {
    // The scroll value turns the click's x into a position along the whole strip.
    afterChoice(picker_.clickStrip(scroll_->value(), x));
}

void TfTilePicker::afterChoice(const EditOutcome& outcome) {
    // A choice that did nothing leaves the window and the main view as they are.
    if (!outcome.happened()) return;
    showCellInfo();
    emit edited(outcome);
}

void TfTilePicker::keyPressEvent(QKeyEvent* event) {
    std::optional<CellStep> step;
    switch (event->key()) {
    case Qt::Key_Left:
        step = CellStep::Left;
        break;
    case Qt::Key_Right:
        step = CellStep::Right;
        break;
    case Qt::Key_Up:
        step = CellStep::Up;
        break;
    case Qt::Key_Down:
        step = CellStep::Down;
        break;
    default:
        // Keys 1 to 9 choose indexes 0 to 8 whatever the scroll position; key 3, for example,
        // picks index 2.
        if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_9) {
            afterChoice(picker_.chooseCandidate(event->key() - Qt::Key_1));
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    // An empty result, as when there is no current cell, moves nothing; the new cell goes through
    // setCell like a click.
    if (const auto next = picker_.neighbour(*step)) setCell(*next);
}

void TfTilePicker::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimizing the main window hides its tool windows on the window system's account.
    if (!event->spontaneous()) emit hidden();
}
