#pragma once
// "Work Plan Generator": cuts the mosaic into a grid of pages, previews one page and writes every
// page as a JPEG file into a folder the user chooses. Pages are drawn on the program's worker
// thread with the window's progress bar and can be cancelled.

#include "output/assembly/WorkPlanSettings.h"
#include "output/ui/OutputRunControls.h"
#include "output/ui/OutputTargets.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QSpinBox;

class TfWorkPlan : public QWidget {
    Q_OBJECT
public:
    TfWorkPlan(const OutputTargets& targets, const OutputHost& host, QWidget* parent);

    // The text size box takes the main view's ID text size, the size label the project's size;
    // the window shows.
    void showForProject();
    void setBusy(bool busy) { run_.setBusy(busy); }
    bool running() const { return run_.running(); }

    // The controls as they stand.
    WorkPlanControls controls() const;
    // The page the preview shows, null before the first "One Page".
    const QImage& page() const { return page_; }

signals:
    // Workplan_UpdateSettings took a new ID text size: the main view's number views use it too.
    void idTextSizeChanged(float size);
    // A run of the window ended.
    void runFinished(bool ok);

private:
    // Workplan_UpdateSettings: the controls into the page settings, the size label; a page
    // count below 1 is refused with a message.
    std::optional<TPlanSettings> updateSettings();
    void onOnePage();
    void onOutputAll();
    void onZoom(int value);
    void showPage();

    const OutputTargets& targets_;
    const OutputHost& host_;
    QLabel* sizeLabel_;
    QSpinBox* pagesH_;
    QSpinBox* pagesV_;
    QRadioButton* pageSizes_[3];
    QSpinBox* fontSize_;
    QCheckBox* fillColor_;
    QSpinBox* colorCount_;
    QLineEdit* pageX_;
    QLineEdit* pageY_;
    QSlider* zoom_;
    QLabel* scaleLabel_;
    QLabel* preview_;
    OutputRunControls run_;
    QImage page_;
};
