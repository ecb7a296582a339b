#pragma once
// Small projects and libraries built directly in memory, without pictures.

#include "color/ImgColorInfo.h"
#include "engine/MosaicProject.h"
#include "tilelib/TileLib.h"

#include <memory>
#include <random>

// A description whose every entry has the colour (r, g, b).
inline TimgColorInfo UniformInfo(int r, int g, int b) {
    TimgColorInfo info{};
    info.ci1 = ColorInfoFromRgb(r, g, b);
    for (auto& q : info.ci4) q = info.ci1;
    for (auto& e : info.ci64) e = info.ci1;
    return info;
}

// A description with random bytes from 0 to maxValue in ci1, ci4 and the grid.
inline TimgColorInfo RandomInfo(std::mt19937& rng, int maxValue) {
    std::uniform_int_distribution<int> byte(0, maxValue);
    TimgColorInfo info{};
    const auto randomEntry = [&] { return ColorInfoFromRgb(byte(rng), byte(rng), byte(rng)); };
    info.ci1 = randomEntry();
    for (auto& q : info.ci4) q = randomEntry();
    for (auto& e : info.ci64) e = randomEntry();
    return info;
}

// A library of count enabled tiles; describe(t, item) fills each tile's descriptions.
template <typename Describe> std::unique_ptr<TTilelib> MakeLibrary(int count, Describe&& describe) {
    auto lib = std::make_unique<TTilelib>();
    lib->Count = count;
    for (int t = 0; t < count; ++t) {
        lib->items[t] = TTileItem{};
        lib->items[t].name.assign("tile" + std::to_string(t) + ".jpg");
        describe(t, lib->items[t]);
        lib->ItemEnable[t] = true;
    }
    return lib;
}

// A library whose tiles look the same in every orientation.
inline std::unique_ptr<TTilelib> UniformLibrary(const std::vector<std::array<int, 3>>& colours) {
    return MakeLibrary(static_cast<int>(colours.size()), [&](int t, TTileItem& item) {
        item.ICinfo = UniformInfo(colours[t][0], colours[t][1], colours[t][2]);
        for (auto& rot : item.ICinfoRot) rot = item.ICinfo;
    });
}

inline std::unique_ptr<TMosaicProject> GridProject(int cols, int rows) {
    auto p = std::make_unique<TMosaicProject>();
    p->cfg.ProjectPatternType = PatternTypeGrid;
    p->cfg.Hcc = cols;
    p->cfg.Vcc = rows;
    p->cfg.CellWdf = p->cfg.CellHtf = 10;
    p->cfg.CanvasScale = 1;
    p->Cell_Reset();
    return p;
}
