#pragma once
// "Robot Control Code Generator": the pick-and-place code of one page of the mosaic's grid, shown
// and saved as a text file, or the code of every page written into a folder; with the feeder
// table the code picks the caps from. Generation runs on the program's worker thread with the
// window's progress bar and Cancel.

#include "output/assembly/RobotCode.h"
#include "output/ui/OutputRunControls.h"
#include "output/ui/OutputTargets.h"

#include <QStringList>
#include <QWidget>

class FeederTableView;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

class TfRobotCode : public QWidget {
    Q_OBJECT
public:
    TfRobotCode(const OutputTargets& targets, const OutputHost& host, QWidget* parent);

    // Robot_UpdateInfo and the feeder table for the project's library; the window shows.
    void showForProject();
    void setBusy(bool busy) { run_.setBusy(busy); }
    bool running() const { return run_.running(); }

    RobotPageSetup pageSetup() const;
    const QStringList& code() const { return code_; }
    FeederTableView& feederTable() const { return *feeders_; }

signals:
    // A run of the window ended.
    void runFinished(bool ok);

private:
    // Robot_UpdateInfo: the info labels.
    void updateInfo();
    void onSinglePage();
    void onMultiPage();
    void onSaveCode();

    const OutputTargets& targets_;
    const OutputHost& host_;
    QLabel* horizontalLabel_;
    QLabel* verticalLabel_;
    QLabel* sizeLabel_;
    QLabel* pagesLabel_;
    QSpinBox* tilesAcross_;
    QSpinBox* tilesDown_;
    QSpinBox* pageX_;
    QSpinBox* pageY_;
    QPlainTextEdit* codeView_;
    QLabel* linesLabel_;
    FeederTableView* feeders_;
    OutputRunControls run_;
    QStringList code_;
};
