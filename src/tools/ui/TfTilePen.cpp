/*
 * The pen window lists each library tile as a thumbnail row and shows the chosen tile's card
 * beside the list. TilePen_Fill rebuilds the rows and chooses row 0, and a click chooses another
 * row. choose sets penTile_ and emits penTileChanged before the card is drawn, so a card that
 * fails to draw still leaves its tile chosen.
 */
#include "tools/ui/TfTilePen.h"

#include "base/ui/ToolWindow.h"
#include "color/ColorInfoDraw.h"
#include "tools/CandidateStrip.h"
#include "tools/TilePen.h"
#include "tools/ui/MessageBoxes.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

TfTilePen::TfTilePen(MosaicEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool), editor_(editor) {
    setObjectName(QStringLiteral("TfTilePen"));
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Tile Pen"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox_tiles"));
    list_->setIconSize(QSize(PenThumbnailSize, PenThumbnailSize));
    list_->setUniformItemSizes(true);
    list_->setFixedWidth(160);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("Image_pentile"));
    preview_->setFixedSize(TileColorCardWidth, TileColorCardHeight);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(preview_, 0, Qt::AlignTop);
    resize(330, 420);

    connect(list_, &QListWidget::itemClicked, this, &TfTilePen::onItemClicked);
}

void TfTilePen::TilePen_Fill() {
    // Clearing the list does not reset penTile_: with no rows, the previous value stays.
    list_->clear();
    const TilePenList filled = ::TilePen_Fill(editor_.targets().library);
    for (const TilePenRow& row : filled.rows)
        new QListWidgetItem(QIcon(QPixmap::fromImage(row.thumbnail)), row.text, list_);
    if (!filled.rows.empty()) {
        list_->setCurrentRow(0);
        choose(0);
    }
    if (!filled.loaded)
        ShowMessage(this, QMessageBox::Critical, windowTitle(), filled.loaded.message);
}

void TfTilePen::onItemClicked(QListWidgetItem* item) {
    choose(list_->row(item));
}

void TfTilePen::choose(int row) {
    penTile_ = row;
    emit penTileChanged(penTile_);
    // A negative row, as list_->row gives for an item not in the list, shows no card.
    if (penTile_ < 0) return;
    QImage card;
    if (IoResult made = TileCard(editor_.targets().library, penTile_, card); !made) {
        ShowMessage(this, QMessageBox::Critical, windowTitle(), made.message);
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(card));
}

void TfTilePen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Only hides the program asks for end pen mode; a minimised main window hides this window
    // spontaneously.
    if (!event->spontaneous()) emit hidden();
}
