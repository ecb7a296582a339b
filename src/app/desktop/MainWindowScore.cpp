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

namespace {

constexpr int LegendWidth = 420;

} // namespace

QWidget* TForm1::buildLegend() {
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
    showLegendFor(dmFinal);
    markViewMode(dmFinal);
    if (!score) {
        dropScore();
        return;
    }
    Label_score->setText(ScoreStatusText(*score));
    Label_score->setToolTip(ScoreLines(*score).join(QLatin1Char('\n')));
}

void TForm1::viewDrawnElsewhere(int mode) {
    showLegendFor(mode);
    markViewMode(mode);
}

void TForm1::dropScore() {
    Label_score->clear();
    Label_score->setToolTip({});
}

void TForm1::showLegendFor(int mode) {
    Image_heatLegend->setVisible(mode == dmHeatMap);
}
