/*
 * Copies into the snapshot everything a creation run may change in a session, then writes it all
 * back on restore. Cells are copied and restored in forEachCell order, and the library's flags and
 * counts by slot index. Restore therefore expects the same number of cells and at least as many
 * library slots as when the snapshot was taken.
 */
#include "app/flow/SessionSnapshot.h"

#include "app/flow/Session.h"

SessionSnapshot::SessionSnapshot(const Session& session)
    : cfg_(session.project.cfg), pattern_(session.project.patterncfg),
      sizeChanged_(session.project.SizeChanged), rendered_(session.project.Rendered),
      mainViewScale_(session.project.MainViewScale), options_(session.options),
      mainImage_(session.mainImage), mainImageScale_(session.mainImageScale),
      shapeMasks_(session.shapeMasks), mosaicPicture_(session.mosaicPicture),
      laidOut_(session.laidOut) {
    // The cells are stored in forEachCell's visiting order; restore depends on meeting them again
    // in that same order.
    session.project.forEachCell([this](const TCell& cell) { cells_.push_back(cell); });
    const TTilelib& lib = session.projectLibrary;
    // Only the used slots are kept, so restore writes back exactly that many slots.
    for (int t = 0; t < lib.usedSlots(); ++t) {
        enabled_.push_back(lib.ItemEnable[t]);
        useCounts_.push_back(lib.items[t].UseCount);
    }
}

void SessionSnapshot::restore(Session& session) const {
    TMosaicProject& project = session.project;
    project.cfg = cfg_;
    project.patterncfg = pattern_;
    project.SizeChanged = sizeChanged_;
    project.Rendered = rendered_;
    project.MainViewScale = mainViewScale_;
    auto cell = cells_.begin();
    // Overwrites each current cell with the stored one at the same position in the walk; the
    // iterator advances once per visited cell.
    project.forEachCell([&cell](TCell& kept) { kept = *cell++; });
    TTilelib& lib = session.projectLibrary;
    // Runs over the stored slot count, not the library's current one.
    for (std::size_t t = 0; t < enabled_.size(); ++t) {
        lib.ItemEnable[t] = enabled_[t];
        lib.items[t].UseCount = useCounts_[t];
    }
    session.options = options_;
    session.mainImage = mainImage_;
    session.mainImageScale = mainImageScale_;
    session.shapeMasks = shapeMasks_;
    session.mosaicPicture = mosaicPicture_;
    session.laidOut = laidOut_;
}
