/*
 * A dialog with two labelled rows of charts, project above and library below, each a 540×180 view
 * beside a 180×180 one. setCharts fills all four views.
 */
#include "app/desktop/ColorRangeDialog.h"

#include "app/desktop/PictureView.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// A picture view of fixed size that fits its picture inside; the name becomes its object name.
PictureView* chart(QSize size, const char* name, QWidget* parent) {
    auto* view = new PictureView(PictureView::Sizing::Fit, parent);
    view->setObjectName(QLatin1String(name));
    view->setFixedSize(size);
    return view;
}

} // namespace

ColorRangeDialog::ColorRangeDialog(QWidget* parent)
    : QDialog(parent), projectWide_(chart({540, 180}, "projectWide", this)),
      projectSquare_(chart({180, 180}, "projectSquare", this)),
      libraryWide_(chart({540, 180}, "libraryWide", this)),
      librarySquare_(chart({180, 180}, "librarySquare", this)) {
    setWindowTitle(QStringLiteral("Color Range"));
    auto* grid = new QGridLayout(this);
    // Row 0, column 0, spanning one row and both columns, so the heading sits above both charts.
    grid->addWidget(new QLabel(QStringLiteral("Project's Color Range"), this), 0, 0, 1, 2);
    grid->addWidget(projectWide_, 1, 0);
    grid->addWidget(projectSquare_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tile Lib's Color Range"), this), 2, 0, 1, 2);
    grid->addWidget(libraryWide_, 3, 0);
    grid->addWidget(librarySquare_, 3, 1);
}

void ColorRangeDialog::setCharts(const ColorRangeCharts& charts) {
    // An empty QImage goes to both project views while charts.project holds nothing.
    projectWide_->setPicture(charts.project ? charts.project->wide : QImage());
    projectSquare_->setPicture(charts.project ? charts.project->square : QImage());
    libraryWide_->setPicture(charts.library.wide);
    librarySquare_->setPicture(charts.library.square);
}
