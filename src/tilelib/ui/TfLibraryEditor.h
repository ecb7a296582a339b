#pragma once
// The library editor "Edit Cap Image Library": the tiles of the library object, adding
// photographs on the program's worker thread, saving or leaving the changes, the library's colour
// range, and the way to a tile's photograph.

#include "tilelib/AddResult.h"
#include "tilelib/ui/LibraryWork.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TTilelib;

class TfLibraryEditor : public QWidget {
    Q_OBJECT
public:
    TfLibraryEditor(QWidget* owner, TTilelib& lib, LibraryWork work);

    // Fills the list from the library object and shows the window.
    void present();
    // One line per tile of the library object.
    void fillList();

    // Adds the photographs (a folder stands for the pictures in it) as "Add Tile Sample" does
    // with the files chosen: on the worker thread, each name at most once, the list rebuilt when
    // all are handled. False when other long work runs.
    bool addPhotographs(const QStringList& files);
    bool adding() const { return adding_; }

    // The index of the tile last clicked, -1 before any.
    int currentTile() const { return currentTile_; }

signals:
    // A tile whose photograph exists was clicked.
    void tileOpened(int index);
    // "Save Changes" wrote the library.
    void librarySaved();
    // Adding photographs has ended, with or without tiles added.
    void photographsAdded();

private:
    void addSamples();
    void addingEnded(const AddImgResult& added, const IoResult& result);
    void save();
    void showColorRange();
    void tileClicked();
    void setAdding(bool adding);

    TTilelib& lib_;
    LibraryWork work_;
    bool adding_ = false;
    int currentTile_ = -1;
    QList<QAction*> commands_;
    QCheckBox* CheckBox_findcap;
    QListWidget* ListBox_tiles;
    QPushButton* Button_colorrange;
    QLabel* Image_colorrange;
    QProgressBar* ProgressBar_add;
    QPushButton* Button_cancel;
};
