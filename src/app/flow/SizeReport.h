#pragma once
// The texts of the wizard's size update: the "Mosaic Size" label and the size summary.

#include <QString>
#include <QStringList>

class TMosaicProject;

struct SizeReport {
    QString label;     // "Mosaic Size W x Hpixel", with " Too Big!" beyond the limit
    bool tooBig;       // the label is shown in red
    QStringList lines; // the size summary, one entry per line
};

// The texts for the project's current sizes (after the size update has derived them).
SizeReport MakeSizeReport(const TMosaicProject& project);
