#pragma once
// "Tile count": how many caps of each kind the mosaic needs, ordered by tile or by count, with
// check marks that switch tiles off for the next "Render Mosaic"; the list saved as pictures and
// exported as a spreadsheet that then opens in the desktop's default program.

#include "output/assembly/TileCountList.h"
#include "output/ui/OutputTargets.h"

#include <QWidget>

class QListWidget;
class QPushButton;
class QRadioButton;

class TfTileCount : public QWidget {
    Q_OBJECT
public:
    TfTileCount(const OutputTargets& targets, const OutputHost& host, QWidget* parent);

    // TileCount_Fill: the count table and the list rows in the chosen order.
    void TileCount_Fill();
    // Fills the list and shows the window.
    void showForProject();
    void setBusy(bool busy);

    const std::vector<TCountID>& table() const { return table_; }

signals:
    // A run of the window (render, pictures, spreadsheet) ended.
    void runFinished(bool ok);

private:
    void onRender();
    void onSave();
    void onExport();
    QList<bool> checkMarks() const;

    const OutputTargets& targets_;
    const OutputHost& host_;
    QRadioButton* byId_;
    QRadioButton* byCount_;
    QListWidget* list_;
    QList<QWidget*> actions_; // what reads or changes the project: waits while work runs
    std::vector<TCountID> table_;
};
