/*
 * Builds the monitor tool window: a row with RePaint, Save Picture and Close, a progress label and
 * bar, the thumbnail picture beneath, and a status bar. The main window drives it. It calls
 * startOpening when a project opening begins, feeds the bar from progressBar() while the opening
 * job runs, and calls showThumbnail once the view is drawn. RePaint only emits repaintRequested,
 * and Save Picture writes the thumbnail shown at that moment.
 */
#include "app/desktop/MonitorWindow.h"

#include "app/desktop/FileDialogs.h"
#include "app/desktop/FitPicture.h"
#include "app/desktop/Messages.h"
#include "app/desktop/WindowPlacement.h"
#include "app/shell/FileFilters.h"
#include "base/ui/ToolWindow.h"
#include "output/PictureFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>

// Margins and spacing are zero; the bar takes the rest of its row and the picture takes the rest
// of the window's height.
Tfoverview::Tfoverview(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("Tfoverview"));
    CloseOnEscape(this);
    setWindowTitle(QStringLiteral("Monitor"));
    MakeToolWindow(this, true);
    resize(640, 480);

    auto* repaint = new QPushButton(QStringLiteral("RePaint"), this);
    repaint->setObjectName(QStringLiteral("bt_repaint"));
    auto* save = new QPushButton(QStringLiteral("Save Picture"), this);
    save->setObjectName(QStringLiteral("bt_savepicture"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("bt_close"));
    LB_Progress = new QLabel(QStringLiteral("Progress"), this);
    LB_Progress->setObjectName(QStringLiteral("LB_Progress"));
    Overview_pbar1 = new QProgressBar(this);
    Overview_pbar1->setObjectName(QStringLiteral("Overview_pbar1"));
    Overview_pbar1->setRange(0, 100);
    Overview_pbar1->setValue(0);
    Overview_pbar1->setTextVisible(false);
    Img_overview = new FitPicture(this);
    Img_overview->setObjectName(QStringLiteral("Img_overview"));

    auto* top = new QHBoxLayout;
    top->addWidget(repaint);
    top->addWidget(save);
    top->addWidget(close);
    top->addSpacing(12);
    top->addWidget(LB_Progress);
    top->addWidget(Overview_pbar1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new QWidget(this);
    panel->setLayout(top);
    layout->addWidget(panel);
    layout->addWidget(Img_overview, 1);
    layout->addWidget(new QStatusBar(this));

    // The window does not make the thumbnail itself; the main window connects this signal in
    // attachParts.
    connect(repaint, &QPushButton::clicked, this, &Tfoverview::repaintRequested);
    connect(save, &QPushButton::clicked, this, &Tfoverview::savePicture);
    connect(close, &QPushButton::clicked, this, &Tfoverview::close);
}

void Tfoverview::startOpening() {
    LB_Progress->setText(QStringLiteral("Progress"));
    Overview_pbar1->setValue(0);
    // The window is centred only when it becomes visible, so an open window keeps its place; it is
    // raised either way.
    if (!isVisible()) {
        show();
        CenterOn(this, parentWidget());
    }
    raise();
}

void Tfoverview::showThumbnail(const QImage& thumbnail) {
    Overview_pbar1->setValue(0); // the drawing has ended
    LB_Progress->setText(QStringLiteral("Draw Done"));
    // copy makes a deep copy, so later changes to the caller's image do not reach the shown
    // picture.
    Img_overview->setPicture(thumbnail.copy());
}

void Tfoverview::savePicture() {
    // With no thumbnail yet, there is nothing to save.
    if (Img_overview->picture().isNull()) return;
    const QString file =
        AskPictureToSave(this,
                         {DialogFolder::SaveOverview, DialogTexts::OverviewFilter,
                          DialogTexts::OverviewExtension, QString()},
                         QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // An empty name means the dialog was cancelled; a failed write shows its message, and a
    // successful one is silent.
    if (file.isEmpty()) return;
    if (IoResult saved = SaveMosaicPicture(Img_overview->picture(), file); !saved)
        ShowError(this, saved.message);
}
