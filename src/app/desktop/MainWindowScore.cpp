// The main window's quality scores and the heat map's legend: the scores of a created mosaic are
// computed on the worker thread and shown in the status bar; the legend shows under the view
// while it shows the heat map.

#include "app/desktop/MainView.h"
#include "app/desktop/MainWindow.h"
#include "app/flow/QualityReport.h"
#include "app/flow/Session.h"
#include "output/DrawModes.h"
#include "output/HeatMap.h"

#include <QLabel>
#include <QTimer>

#include <memory>

namespace {

constexpr int LegendWidth = 420;

} // namespace

QWidget* TForm1::buildLegend() {
    Image_heatLegend = new QLabel;
    Image_heatLegend->setObjectName(QStringLiteral("Image_heatLegend"));
    Image_heatLegend->setPixmap(QPixmap::fromImage(HeatLegend(LegendWidth)));
    Image_heatLegend->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Image_heatLegend->setAutoFillBackground(true);
    Image_heatLegend->setStyleSheet(QStringLiteral("background-color: white"));
    Image_heatLegend->hide();
    return Image_heatLegend;
}

void TForm1::showCreatedMosaic() {
    Image1->setPicture(session_.mosaicPicture);
    showLegendFor(dmFinal);
    scoreMosaic();
}

void TForm1::scoreMosaic() {
    scorePending_ = true;
    Label_score->clear();
    Label_score->setToolTip({});
    // After the work that asked for it has handed over its result.
    QTimer::singleShot(0, this, &TForm1::startPendingScore);
}

void TForm1::viewDrawnElsewhere(int mode) {
    showLegendFor(mode);
}

void TForm1::dropScore() {
    scorePending_ = false;
    Label_score->clear();
    Label_score->setToolTip({});
}

void TForm1::startPendingScore() {
    if (!scorePending_ || busy()) return; // tried again when the running work has ended
    scorePending_ = false;
    auto scored = std::make_shared<ScoreResult>();
    runLongWork(
        [this, scored](const Progress& progress) {
            *scored = ScoreSession(session_, progress);
            return scored->result;
        },
        {},
        [this, scored](const IoResult& result) {
            if (!result) return;
            Label_score->setText(ScoreStatusText(scored->score));
            Label_score->setToolTip(ScoreLines(scored->score).join(QLatin1Char('\n')));
            emit scoreShown();
        });
}

void TForm1::showLegendFor(int mode) {
    Image_heatLegend->setVisible(mode == dmHeatMap);
}
