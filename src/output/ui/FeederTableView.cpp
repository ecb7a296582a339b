/*
 * Shows the feeder table in a two-column widget and keeps it in the settings. The constructor
 * loads the table, showFeeders rebuilds the rows from it, and each edited cell is parsed, merged
 * into the table and saved. filling_ marks the changes the code makes itself so onItemChanged
 * ignores them.
 */
#include "output/ui/FeederTableView.h"

#include <QHeaderView>
#include <QSettings>

namespace {

constexpr int ColumnX = 0;
constexpr int ColumnY = 1;

} // namespace

FeederTableView::FeederTableView(const OutputHost& host, QWidget* parent)
    : QTableWidget(parent), host_(host) {
    setObjectName(QStringLiteral("Table_feeders"));
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y")});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_ = LoadFeederTable(*host_.settings());
    connect(this, &QTableWidget::itemChanged, this, &FeederTableView::onItemChanged);
}

void FeederTableView::showFeeders(int tiles) {
    tiles_ = tiles;
    // Each setItem below fires itemChanged; filling_ keeps those from being read back as edits.
    filling_ = true;
    const int feeders = FeedersShown(table_, tiles);
    setRowCount(feeders);
    QStringList labels;
    for (int f = 1; f <= feeders; ++f) {
        labels << FeederRowLabel(f);
        const TPointF point = FeederPoint(table_, f);
        setItem(f - 1, ColumnX, new QTableWidgetItem(FeederCoordinateText(point.X)));
        setItem(f - 1, ColumnY, new QTableWidgetItem(FeederCoordinateText(point.Y)));
    }
    setVerticalHeaderLabels(labels);
    filling_ = false;
}

void FeederTableView::resetToDefaults() {
    // Saves an empty table, then reloads whatever LoadFeederTable builds from it, and shows the
    // rows again for the same tile count.
    const std::unique_ptr<QSettings> settings = host_.settings();
    SaveFeederTable(*settings, {});
    table_ = LoadFeederTable(*settings);
    showFeeders(tiles_);
}

void FeederTableView::onItemChanged(QTableWidgetItem* item) {
    if (filling_) return;
    // Row r shows feeder r + 1, as feeders count from 1.
    const int feeder = item->row() + 1;
    const std::optional<float> value = ParseFeederCoordinate(item->text());
    TPointF point = FeederPoint(table_, feeder);
    if (value) {
        (item->column() == ColumnX ? point.X : point.Y) = *value;
        table_ = WithFeederPoint(table_, feeder, point);
        store();
    }
    // The cell is rewritten either way: a valid value in the standard text form, a rejected text
    // back to the stored coordinate. filling_ stops this write from re-entering.
    filling_ = true;
    item->setText(FeederCoordinateText(item->column() == ColumnX ? point.X : point.Y));
    filling_ = false;
}

void FeederTableView::store() {
    SaveFeederTable(*host_.settings(), table_);
}
