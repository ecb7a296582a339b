#include "engine/ProjectValidation.h"

#include "engine/MosaicProject.h"

std::optional<std::string> ValidateLayoutSettings(const TprojectCFG& cfg) {
    if (cfg.Hcc < 0 || cfg.Hcc > GridCountMax || cfg.Vcc < 0 || cfg.Vcc > GridCountMax)
        return "A mosaic can have at most 100 columns and 100 rows (asked for " +
               std::to_string(cfg.Hcc) + " x " + std::to_string(cfg.Vcc) + ").";
    if (cfg.ProjectPatternType == PatternTypeRings && !(cfg.CellSpace > 0))
        return "The cell spacing along a ring must be greater than 0.";
    return std::nullopt;
}
