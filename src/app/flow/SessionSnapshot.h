#pragma once
// What a creation run changes in a session, kept before the run so that a cancelled run can put
// it back: the project's settings and laid-out cells, the library's enable flags and use counts,
// the options, the working picture, the shape masks and the mosaic picture.

#include "app/flow/CellLayout.h"
#include "engine/ProjectTypes.h"
#include "pattern/ShapeDraw.h"

#include <QImage>

#include <optional>
#include <vector>

struct Session;

class SessionSnapshot {
public:
    explicit SessionSnapshot(const Session& session);
    void restore(Session& session) const;

private:
    TprojectCFG cfg_;
    TpatternCfg pattern_;
    bool sizeChanged_;
    bool rendered_;
    float mainViewScale_;
    std::vector<TCell> cells_; // the laid-out grid cells row by row, then the ring cells
    std::vector<bool> enabled_;
    std::vector<std::int32_t> useCounts_;
    TRenderOptions options_;
    QImage mainImage_;
    double mainImageScale_;
    ShapeMaskSet shapeMasks_;
    QImage mosaicPicture_;
    std::optional<CellLayoutKey> laidOut_;
};
