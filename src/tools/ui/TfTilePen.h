#pragma once
// "Tile Pen": the library's tiles to choose the pen tile from; the main view's clicks and drags
// paint it into the cells while the window shows.

#include "tools/MosaicEditor.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

class TfTilePen : public QWidget {
    Q_OBJECT
public:
    TfTilePen(MosaicEditor& editor, QWidget* parent);

    // TilePen_Fill: a row per tile with its thumbnail and number, row 0 chosen. A photo that
    // cannot be read ends the list and is reported in an error box.
    void TilePen_Fill();
    // The tile the pen paints: 0 at start, negative while none is chosen.
    int penTile() const { return penTile_; }

signals:
    void penTileChanged(int tile);
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void onItemClicked(QListWidgetItem* item);
    void choose(int row);

    MosaicEditor& editor_;
    QListWidget* list_;
    QLabel* preview_;
    int penTile_ = 0;
};
