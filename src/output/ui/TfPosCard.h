#pragma once
// "Position Guide Card": writes a printable card per tile the mosaic uses into the project's
// "GuideCard" folder, on the program's worker thread with the window's progress and Cancel.

#include "output/assembly/GuideCardOutput.h"
#include "output/ui/OutputRunControls.h"
#include "output/ui/OutputTargets.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;

class TfPosCard : public QWidget {
    Q_OBJECT
public:
    TfPosCard(const OutputTargets& targets, const OutputHost& host, QWidget* parent);

    // The overview takes the main view's current overview; the window shows.
    void showForProject();
    void setBusy(bool busy) { run_.setBusy(busy); }
    bool running() const { return run_.running(); }

    PosCardOptions options() const;
    const CardOverview& overview() const { return overview_; }

signals:
    // A run of the window ended; written cards are in the card folder.
    void runFinished(bool ok, int written);

private:
    // PosCard_Output: "Start Output".
    void onStart();
    void finish(const GuideCardRun& run);
    void setIndicatorColor(const QColor& color);

    const OutputTargets& targets_;
    const OutputHost& host_;
    QSpinBox* count_;
    QSpinBox* radius_;
    QSpinBox* lineSize_;
    QPushButton* colorBox_;
    QColor color_;
    QLabel* overviewImage_;
    QLabel* progressLabel_;
    OutputRunControls run_;
    CardOverview overview_;
};
