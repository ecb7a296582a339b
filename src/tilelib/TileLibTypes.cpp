/*
 * Builds the default configuration that ReadLibCfg overwrites with file bytes.
 */
#include "tilelib/TileLibTypes.h"

TtileLibCfg DefaultTileLibCfg() {
    TtileLibCfg cfg{};
    cfg.brand.assign("N/A");
    cfg.name.assign("N/A");
    cfg.widthPx = 400;
    cfg.heightPx = 300;
    return cfg;
}
