#pragma once
// "Tile count": how many caps of each kind the mosaic needs, ordered by tile or by count, with
// check marks that switch tiles off for the next "Render Mosaic"; the list saved as pictures and
// exported as a spreadsheet that then opens in the desktop's default program; and the caps to
// collect next, as swatches with their counts beside the list.

#include "output/CapsToCollect.h"
#include "output/assembly/TileCountList.h"
#include "output/ui/OutputTargets.h"

#include <QWidget>

class QLabel;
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
    // "Caps to Collect Next" is being worked out.
    bool running() const { return collecting_; }

    const std::vector<TCountID>& table() const { return table_; }

signals:
    // A run of the window (render, pictures, spreadsheet) ended.
    void runFinished(bool ok);

private:
    void onRender();
    void onSave();
    void onExport();
    void onCollect();
    // Shows caps beside the list, or hides the panel when nothing tells of this project.
    void showCaps(const std::vector<CapToCollect>* caps);
    QList<bool> checkMarks() const;

    const OutputTargets& targets_;
    const OutputHost& host_;
    QRadioButton* byId_;
    QRadioButton* byCount_;
    QListWidget* list_;
    QWidget* collectPanel_;
    QLabel* collectSummary_;
    QLabel* collectSwatches_;
    bool collecting_ = false;
    QList<QWidget*> actions_; // what reads or changes the project: waits while work runs
    std::vector<TCountID> table_;
};
