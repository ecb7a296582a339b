/*
 * Builds a fixed layout of two headed rows, the library's and the project's. Each row holds a
 * square chart and a wide chart in framed fixed-size labels. setCharts only fills these labels
 * through ShowFitted. The labels are created once in the constructor and keep their sizes, so each
 * picture is scaled to its label's fixed size.
 */
#include "tilelib/ui/TfColorRangeViewer.h"

#include "base/ui/ToolWindow.h"
#include "tilelib/ui/FittedPicture.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>

namespace {

// A fixed size matters: ShowFitted scales to the label's size, so this size is the chart's shown
// size.
QLabel* chart(QSize size, const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

TfColorRangeViewer::TfColorRangeViewer(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      Image_libSquare(chart({240, 241}, "Image_libSquare", this)),
      Image_libWide(chart({720, 240}, "Image_libWide", this)),
      Image_projectSquare(chart({240, 241}, "Image_projectSquare", this)),
      Image_projectWide(chart({720, 240}, "Image_projectWide", this)) {
    setObjectName(QStringLiteral("TfColorRangeViewer"));
    // Made a tool window of its owner, in addition to staying on top through the window flags
    // above.
    MakeOwnedToolWindow(this);
    setWindowTitle(QStringLiteral("Color Range Viewer"));
    resize(984, 536);
    // Tight, so that the pictures fit the window's size.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Each heading spans both columns, above its square and wide charts.
    grid->addWidget(heading(QStringLiteral("Tile Lib's Color Range"), this), 0, 0, 1, 2);
    grid->addWidget(Image_libSquare, 1, 0);
    grid->addWidget(Image_libWide, 1, 1);
    grid->addWidget(heading(QStringLiteral("Project's Color Range"), this), 2, 0, 1, 2);
    grid->addWidget(Image_projectSquare, 3, 0);
    grid->addWidget(Image_projectWide, 3, 1);
    // An empty stretching last row takes any extra height, so the charts stay packed at the top.
    grid->setRowStretch(4, 1);
}

// Each of the four pictures goes to its own label; a null one clears that label only.
void TfColorRangeViewer::setCharts(const QImage& libraryOneWheel, const QImage& libraryThreeWheels,
                                   const QImage& projectOneWheel,
                                   const QImage& projectThreeWheels) {
    ShowFitted(Image_libSquare, libraryOneWheel);
    ShowFitted(Image_libWide, libraryThreeWheels);
    ShowFitted(Image_projectSquare, projectOneWheel);
    ShowFitted(Image_projectWide, projectThreeWheels);
}
