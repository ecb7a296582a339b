#pragma once
// Whether the cells of a project still fit its settings. A new layout puts every priority back
// to 1, so the wizard lays the cells out again only when something that places them has changed:
// the layout kind, the counts, the cell and gap sizes, the ring settings or the pattern. Anything
// else (the crop, the colour enhancement, the search options) keeps the cells and the priorities
// the user has painted on them.

#include "engine/ProjectTypes.h"
#include "pattern/PatternTypes.h"

class TMosaicProject;

struct CellLayoutKey {
    TprojectCFG cfg;        // only the fields that place cells are compared
    TpatternCfg patterncfg; // compared byte for byte

    bool operator==(const CellLayoutKey& other) const;
};

CellLayoutKey CellLayoutOf(const TMosaicProject& project);
