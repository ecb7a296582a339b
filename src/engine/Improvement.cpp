// Repeated best moves over each cell's candidate list. The candidates are ranked once, among the
// tiles that may be used at all; a move checks the limits at the moment it is made, so the pass
// keeps them however many moves it makes.

#include "engine/Improvement.h"

#include "engine/MosaicProject.h"
#include "engine/Random.h"
#include "engine/RepeatWindow.h"
#include "tilelib/TileLib.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// Candidates kept per cell, swap partners looked at per tile and cell, passes at most.
constexpr int CandidatesPerCell = 32;
constexpr int SwapPartnersPerTile = 64;
constexpr int MaxPasses = 12;
constexpr double Turn = std::numbers::pi / 3;

struct Slot {
    TCell* cell;
    CandidateRanker::PackedCell packed;
    std::int32_t cost;           // of its tile in its orientation
    std::vector<TGoodTile> list; // best first
};

class Improver {
public:
    Improver(TMosaicProject& project, TTilelib& lib, const TRenderOptions& options,
             std::span<const std::int32_t> owned, MatchSpace space)
        : project_(project), lib_(lib), options_(options), ranker_(lib, space),
          tiles_(lib.usedSlots()), limit_(tiles_), allowed_(std::make_unique<bool[]>(tiles_)),
          users_(tiles_) {
        const std::int32_t repeatLimit =
            options.RepeatMaxOn ? options.RepeatMax : std::numeric_limits<std::int32_t>::max();
        for (int t = 0; t < tiles_; ++t) {
            limit_[t] = repeatLimit;
            if (!owned.empty())
                limit_[t] = std::min(limit_[t], t < int(owned.size()) ? owned[t] : 0);
            allowed_[t] = lib.ItemEnable[t] && limit_[t] > 0;
        }
    }

    ImprovementReport run(const Progress& progress) {
        ImprovementReport report;
        collect();
        for (const Slot& s : slots_) report.before += s.cost;
        std::vector<char> changed(slots_.size(), 0);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (fixTurn(slots_[i])) changed[i] = 1;
            if (i % 256 == 0) {
                progress.report(int(40 * i / slots_.size()));
                if (progress.cancelled()) return finish(report, changed, true);
            }
        }
        std::vector<int> order(slots_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
        for (int i = int(order.size()) - 1; i > 0; --i) std::swap(order[i], order[Random(i + 1)]);

        for (int pass = 0; pass < MaxPasses; ++pass) {
            ++report.passes;
            bool moved = false;
            for (int i : order)
                if (improve(i, changed)) moved = true;
            progress.report(40 + 60 * (pass + 1) / MaxPasses);
            if (progress.cancelled()) return finish(report, changed, true);
            if (!moved) break;
        }
        progress.report(100);
        return finish(report, changed, false);
    }

private:
    ImprovementReport finish(ImprovementReport report, const std::vector<char>& changed,
                             bool cancelled) {
        for (const Slot& s : slots_) report.after += s.cost;
        report.changedCells = int(std::count(changed.begin(), changed.end(), 1));
        report.cancelled = cancelled;
        return report;
    }

    // The cells the pass may change, their costs and candidate lists; the users of every tile.
    void collect() {
        TGoodTileList list;
        const auto add = [&](TCell& c) {
            if (!c.enable || c.PriLevel < 0 || c.PriLevel >= PriorityNoFill) return;
            if (c.TileID < 0 || c.TileID >= tiles_) return;
            Slot slot{&c, ranker_.packCell(c.ICinfo), 0, {}};
            slot.cost = ranker_.difference(slot.packed, c.TileID, orientationOf(c));
            ranker_.rankAmong(c, allowed_.get(), list);
            const int kept = std::min(list.Count, CandidatesPerCell);
            slot.list.assign(list.Tiles, list.Tiles + kept);
            users_[c.TileID].push_back(int(slots_.size()));
            slots_.push_back(std::move(slot));
        };
        project_.forEachCell(add);
    }

    // The orientation the cell's turn shows its tile in: k for a turn of k * 60 degrees, else the
    // unturned description, which is how the placement pass judged the tile.
    static int orientationOf(const TCell& c) {
        const double k = std::round(c.Rotate / Turn);
        if (std::abs(c.Rotate - k * Turn) > 1e-6) return 0;
        return int(((long long)k % 6 + 6) % 6);
    }

    void place(Slot& s, const TGoodTile& choice) {
        TCell& c = *s.cell;
        if (choice.tileid != c.TileID) {
            auto& from = users_[c.TileID];
            const int me = int(&s - slots_.data());
            from.erase(std::find(from.begin(), from.end(), me));
            users_[choice.tileid].push_back(me);
            --lib_.items[c.TileID].UseCount;
            ++lib_.items[choice.tileid].UseCount;
            c.TileID = choice.tileid;
        }
        c.Rotate = choice.RotateID * 2 * std::numbers::pi / 6;
        s.cost = choice.diff;
    }

    // The best turn of the cell's own tile.
    bool fixTurn(Slot& s) {
        const TGoodTile best = ranker_.bestOrientation(s.packed, s.cell->TileID);
        if (best.diff >= s.cost) return false;
        place(s, best);
        return true;
    }

    // How often tile t lies within the repeat radius of cell c.
    int nearUses(const TCell& c, int t) const {
        int uses = 0;
        VisitRepeatWindow(project_, c, options_.RepeatRadius, [&](std::int32_t id) {
            uses += id == t;
            return true;
        });
        return uses;
    }
    bool withinRadius(const TCell& a, const TCell& b) const {
        const int r = options_.RepeatRadius;
        if (project_.cfg.ProjectPatternType == PatternTypeGrid)
            return std::abs(a.CellX - b.CellX) <= r && std::abs(a.CellY - b.CellY) <= r;
        return std::abs(a.CellAID - b.CellAID) <= r;
    }
    // Whether c may hold tile t when the cells in `leaving` (which hold t now) give it up.
    bool radiusAllows(const TCell& c, int t, const TCell* leaving) const {
        if (!options_.RepeatRadiusOn) return true;
        const int allowed = leaving && withinRadius(c, *leaving) ? 1 : 0;
        return nearUses(c, t) <= allowed;
    }

    // One move for cell i, the best it finds; true when one was made.
    bool improve(int i, std::vector<char>& changed) {
        Slot& s = slots_[i];
        const int own = s.cell->TileID;
        for (const TGoodTile& candidate : s.list) {
            if (candidate.diff >= s.cost) break;
            const int t = candidate.tileid;
            if (t == own) continue;
            if (lib_.items[t].UseCount < limit_[t] && radiusAllows(*s.cell, t, nullptr)) {
                place(s, candidate);
                changed[i] = 1;
                return true;
            }
            if (swapWithUserOf(i, candidate, changed)) return true;
        }
        return false;
    }

    // Exchanges tiles between cell i and the user of candidate's tile that gains most, if any.
    bool swapWithUserOf(int i, const TGoodTile& candidate, std::vector<char>& changed) {
        Slot& s = slots_[i];
        const int own = s.cell->TileID;
        const auto& partners = users_[candidate.tileid];
        std::int64_t bestGain = 0;
        int bestPartner = -1;
        TGoodTile bestTurn{};
        const int looked = std::min<int>(int(partners.size()), SwapPartnersPerTile);
        for (int p = 0; p < looked; ++p) {
            Slot& other = slots_[partners[p]];
            const TGoodTile theirs = ranker_.bestOrientation(other.packed, own);
            const std::int64_t gain =
                std::int64_t(s.cost) + other.cost - candidate.diff - theirs.diff;
            if (gain <= bestGain) continue;
            if (!keepsPriority(s, candidate.diff, other, theirs.diff)) continue;
            if (!radiusAllows(*s.cell, candidate.tileid, other.cell) ||
                !radiusAllows(*other.cell, own, s.cell))
                continue;
            bestGain = gain;
            bestPartner = partners[p];
            bestTurn = theirs;
        }
        if (bestPartner < 0) return false;
        Slot& other = slots_[bestPartner];
        const TGoodTile mine = candidate;
        place(other, bestTurn);
        place(s, mine);
        changed[i] = changed[bestPartner] = 1;
        return true;
    }

    // The cell filled first (the lower priority number) may not get worse for the other's sake.
    static bool keepsPriority(const Slot& a, std::int32_t aNew, const Slot& b, std::int32_t bNew) {
        if (a.cell->PriLevel < b.cell->PriLevel) return aNew <= a.cost;
        if (b.cell->PriLevel < a.cell->PriLevel) return bNew <= b.cost;
        return true;
    }

    TMosaicProject& project_;
    TTilelib& lib_;
    const TRenderOptions& options_;
    CandidateRanker ranker_;
    int tiles_;
    std::vector<std::int32_t> limit_;
    std::unique_ptr<bool[]> allowed_;
    std::vector<std::vector<int>> users_; // slots using each tile
    std::vector<Slot> slots_;
};

} // namespace

ImprovementReport ImproveMosaic(TMosaicProject& project, TTilelib& lib,
                                const TRenderOptions& options, std::span<const std::int32_t> owned,
                                MatchSpace space, const Progress& progress) {
    return Improver(project, lib, options, owned, space).run(progress);
}
