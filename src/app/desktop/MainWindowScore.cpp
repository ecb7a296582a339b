// The main window's quality scores and the heat map's legend: the scores of a created mosaic show
// in the status bar until its cells or grout change; the legend shows under the view while it
// shows the heat map.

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
// Edits in a row (a pen stroke, clicks one after another) are scored once they pause.
constexpr int ScorePauseMs = 400;

} // namespace

QWidget* TForm1::buildLegend() {
    scoreTimer_ = new QTimer(this);
    scoreTimer_->setSingleShot(true);
    scoreTimer_->setInterval(ScorePauseMs);
    connect(scoreTimer_, &QTimer::timeout, this, &TForm1::startScoring);
    // Scores asked for while other work ran are worked out once it has ended.
    connect(&work_, &BackgroundWork::busyChanged, this, [this](bool busy) {
        if (!busy && scorePending_) scoreTimer_->start();
    });
    Image_heatLegend = new QLabel;
    Image_heatLegend->setObjectName(QStringLiteral("Image_heatLegend"));
    Image_heatLegend->setPixmap(QPixmap::fromImage(HeatLegend(LegendWidth)));
    Image_heatLegend->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Image_heatLegend->setStyleSheet(QStringLiteral("background-color: white"));
    Image_heatLegend->hide();
    return Image_heatLegend;
}

void TForm1::showCreatedMosaic(const std::optional<MosaicScore>& score) {
    Image1->setPicture(session_.mosaicPicture);
    fitToWindow();
    setProjectModified(true);
    showLegendFor(dmFinal);
    markViewMode(dmFinal);
    if (!score) {
        dropScore();
        return;
    }
    showScore(*score);
}

void TForm1::showScore(const MosaicScore& score) {
    scorePending_ = false;
    Label_score->setText(ScoreStatusText(score));
    Label_score->setToolTip(ScoreLines(score).join(QLatin1Char('\n')));
}

void TForm1::scoreAgain() {
    dropScore();
    Label_score->setText(ScoresWorkedOutText);
    scorePending_ = true;
    scoreTimer_->start();
}

void TForm1::startScoring() {
    if (!scorePending_ || busy() || !session_.project.Rendered) return;
    auto scored = std::make_shared<ScoreResult>();
    runLongWork(
        [this, scored](const Progress& progress) {
            *scored = ScoreSession(session_, progress);
            return scored->result;
        },
        {},
        [this, scored](const IoResult& result) {
            if (result) showScore(scored->score);
        });
}

void TForm1::viewDrawnElsewhere(int mode) {
    showLegendFor(mode);
    markViewMode(mode);
}

void TForm1::dropScore() {
    scorePending_ = false;
    Label_score->clear();
    Label_score->setToolTip({});
}

void TForm1::showLegendFor(int mode) {
    Image_heatLegend->setVisible(mode == dmHeatMap);
}
