#pragma once
// The robot's feeder table as the user sees and edits it: a row per feeder with its X and Y.
// Every accepted edit is kept in the program's settings; a text that is no number is put back.

#include "output/assembly/FeederTable.h"
#include "output/ui/OutputTargets.h"

#include <QTableWidget>

class FeederTableView : public QTableWidget {
    Q_OBJECT
public:
    // The table kept in host's settings.
    FeederTableView(const OutputHost& host, QWidget* parent);

    const FeederTable& table() const { return table_; }
    // Lists every feeder that a library of `tiles` uses or the table names.
    void showFeeders(int tiles);
    // The default points again, kept in the settings.
    void resetToDefaults();

private:
    void onItemChanged(QTableWidgetItem* item);
    void store();

    const OutputHost& host_;
    FeederTable table_;
    int tiles_ = 0;
    bool filling_ = false;
};
