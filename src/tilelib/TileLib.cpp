#include "tilelib/TileLib.h"

#include "base/ShortText.h"
#include "tilelib/TileLibFolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Slots and enable flags live in one block. It comes from calloc, which hands out fresh zero
// pages for a block this large without writing them: a library only occupies memory for the
// slots it has used. On Linux the block asks for huge pages, so that the first load of a library
// takes a few page faults instead of thousands.
struct TTilelib::Storage {
    TTileItem items[TileLibCapacity];
    bool ItemEnable[TileLibCapacity];
};

void TTilelib::StorageDeleter::operator()(Storage* storage) const {
    std::free(storage);
}

namespace {

void* allocateZeroed(std::size_t size) {
    void* block = std::calloc(1, size);
    if (!block) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // The advice covers whole pages; the page under the block's start belongs to its mapping.
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t pageStart = address & ~(pageSize - 1);
    madvise(reinterpret_cast<void*>(pageStart), size + (address - pageStart), MADV_HUGEPAGE);
#endif
    return block;
}

bool isSlot(int id) {
    return id >= 0 && id < TileLibCapacity;
}

} // namespace

TTilelib::TTilelib() : TTilelib(static_cast<Storage*>(allocateZeroed(sizeof(Storage)))) {}

TTilelib::TTilelib(Storage* storage)
    : items(storage->items), ItemEnable(storage->ItemEnable), storage_(storage) {}

TTilelib::~TTilelib() = default;

int TTilelib::usedSlots() const {
    return std::clamp(Count, 0, TileLibCapacity);
}

void TTilelib::noteWrittenSlots() {
    dirtySlots_ = std::max(dirtySlots_, std::min(usedSlots() + 1, TileLibCapacity));
}

QString TTilelib::rootFolder() const {
    return ToQString(cfg.Rootpath);
}

QString TTilelib::itemName(int id) const {
    return isSlot(id) ? ToQString(items[id].name) : QString();
}

QString TTilelib::tileFile(const QString& subfolder, int id) const {
    return isSlot(id) ? JoinPath(JoinPath(rootFolder(), subfolder), itemName(id)) : QString();
}

QString TTilelib::GetFullName(int id) const {
    return tileFile(QStringLiteral("ready"), id);
}

QString TTilelib::GetsourceName(int id) const {
    return tileFile(QStringLiteral("source"), id);
}

void TTilelib::emptytilelib() {
    noteWrittenSlots();
    cfg = DefaultTileLibCfg();
    Count = 0;
    std::memset(items, 0, sizeof(TTileItem) * dirtySlots_);
    // Beyond the slots libraries have used, only a stray name can be left; looking for one only
    // reads, which costs no memory for pages that were never written.
    for (int i = dirtySlots_; i < TileLibCapacity; ++i)
        if (items[i].name.Length != 0) items[i] = TTileItem{};
    dirtySlots_ = 0;
}

bool TTilelib::ImgFileExists(const QString& name) const {
    const int used = usedSlots();
    for (int i = 0; i < used; ++i)
        if (itemName(i) == name) return true;
    return false;
}

void TTilelib::ZeroUsecount() {
    const int used = usedSlots();
    for (int i = 0; i < used; ++i) items[i].UseCount = 0;
}
