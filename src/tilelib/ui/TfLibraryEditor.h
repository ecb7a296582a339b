#pragma once
// The library editor "Edit Cap Image Library": the tiles of the library object, adding
// photographs on the program's worker thread, the caps of each tile the user owns (the library's
// stock, also read from and written to CSV), saving or leaving the changes, the library's colour
// range, and the way to a tile's photograph.

#include "base/FolderLock.h"
#include "tilelib/AddResult.h"
#include "tilelib/TileStock.h"
#include "tilelib/ui/LibraryWork.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TTilelib;

class TfLibraryEditor : public QWidget {
    Q_OBJECT
public:
    TfLibraryEditor(QWidget* owner, TTilelib& lib, LibraryWork work);

    // Locks the library's folder while the window is open, reads the library's stock, fills the
    // list from the library object and shows the window. A library another program is changing
    // is not opened: the user is told which program holds it.
    void present();
    // One line per tile of the library object, with the caps owned when the stock is known.
    void fillList();

    // Adds the photographs (a folder stands for the pictures in it) as "Add Tile Sample" does
    // with the files chosen: on the worker thread, each name at most once, the list rebuilt when
    // all are handled. False when other long work runs.
    bool addPhotographs(const QStringList& files);
    bool adding() const { return adding_; }

    // The index of the tile last clicked, -1 before any.
    int currentTile() const { return currentTile_; }

    // The stock as edited; "Save Changes" writes it when it was changed.
    const TileStock& stock() const { return stock_; }

signals:
    // A tile whose photograph exists was clicked.
    void tileOpened(int index);
    // "Save Changes" wrote the library.
    void librarySaved();
    // Adding photographs has ended, with or without tiles added.
    void photographsAdded();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void addSamples();
    void addingEnded(const AddImgResult& added, const IoResult& result);
    void save();
    void importStock();
    void exportStock();
    // The list line of tile row, with its count when the stock is known.
    QString rowText(int row) const;
    // The count of tile row in the spin box, which only a user's change makes an edit.
    void showOwned(int row);
    void ownedChanged(int count);
    void showStockTexts();
    void showColorRange();
    void tileClicked();
    void setAdding(bool adding);

    TTilelib& lib_;
    LibraryWork work_;
    FolderLock lock_;
    bool adding_ = false;
    int currentTile_ = -1;
    TileStock stock_;
    bool stockChanged_ = false;
    QList<QAction*> commands_;
    QCheckBox* CheckBox_findcap;
    QListWidget* ListBox_tiles;
    QSpinBox* SpinBox_owned;
    QPushButton* Button_importstock;
    QPushButton* Button_exportstock;
    QPushButton* Button_colorrange;
    QLabel* Image_colorrange;
    QProgressBar* ProgressBar_add;
    QPushButton* Button_cancel;
};
