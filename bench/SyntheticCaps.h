#pragma once
// Synthetic caps for the benchmarks: a random base colour per tile or cell with noise of +-20 over
// the grid, the way photographs of caps and smooth picture areas look to the ranking; the tile's
// six orientations are shifted grids.

#include "engine/EngineFixtures.h"

#include <algorithm>
#include <memory>
#include <random>

inline TimgColorInfo capLike(std::mt19937& rng) {
    std::uniform_int_distribution<int> base(0, 255), noise(-20, 20);
    const int r = base(rng), g = base(rng), b = base(rng);
    const auto entry = [&] {
        return ColorInfoFromRgb(std::clamp(r + noise(rng), 0, 255),
                                std::clamp(g + noise(rng), 0, 255),
                                std::clamp(b + noise(rng), 0, 255));
    };
    TimgColorInfo info{};
    for (auto& e : info.ci64) e = entry();
    for (auto& q : info.ci4) q = entry();
    info.ci1 = ColorInfoFromRgb(r, g, b);
    return info;
}

inline std::unique_ptr<TTilelib> capLibrary(int tiles) {
    std::mt19937 rng(tiles);
    return MakeLibrary(tiles, [&](int, TTileItem& item) {
        item.ICinfo = capLike(rng);
        for (auto& rot : item.ICinfoRot) rot = item.ICinfo;
        for (int r = 1; r < 6; ++r)
            std::rotate(item.ICinfoRot[r].ci64, item.ICinfoRot[r].ci64 + r,
                        item.ICinfoRot[r].ci64 + 64);
    });
}

inline std::unique_ptr<TMosaicProject> sampledGrid(int side) {
    auto p = GridProject(side, side);
    std::mt19937 rng(side);
    p->forEachCell([&](TCell& c) { c.ICinfo = capLike(rng); });
    return p;
}
