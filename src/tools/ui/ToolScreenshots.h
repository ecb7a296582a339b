#pragma once
// Pictures of the editing windows in a typical state, for the screenshots command.

#include <QImage>
#include <QString>

#include <vector>

class EditTools;

struct ToolWindowShot {
    QString name; // file name without extension: "tile-picker", "tile-pen", ...
    QImage picture;
};

// Opens each window on the drawn project of tools as a user would (the picker on the
// worst-matching cell, the pen on its fourth tile), draws it and hides it again. The project must
// be drawn; its cells do not change.
std::vector<ToolWindowShot> DrawToolWindows(EditTools& tools);
