/*
 * Decides whether two project states share a cell layout by comparing only the config fields that
 * place cells, plus the pattern config byte for byte.
 */
#include "app/flow/CellLayout.h"

#include "engine/MosaicProject.h"

#include <cstring>
#include <tuple>

namespace {

// std::tie makes a tuple of references, so == compares these fields in order; a placing setting
// left out of this list never triggers a new layout.
auto placing(const TprojectCFG& c) {
    return std::tie(c.ProjectPatternType, c.Hcc, c.Vcc, c.BaseTileShape, c.CircleCount, c.Rstart,
                    c.Rinc, c.CellSpace, c.RotateStart, c.RotateStep, c.Commondivisor, c.CellWdf,
                    c.CellHtf, c.CellgapwdF, c.CellgaphtF, c.FullWidthF, c.FullHeightF,
                    c.CanvasScale);
}

} // namespace

bool CellLayoutKey::operator==(const CellLayoutKey& other) const {
    return placing(cfg) == placing(other.cfg) &&
           std::memcmp(&patterncfg, &other.patterncfg, sizeof patterncfg) == 0;
}

CellLayoutKey CellLayoutOf(const TMosaicProject& project) {
    return {project.cfg, project.patterncfg};
}
