#pragma once
// The in-memory tile library: configuration, fixed storage of 10001 tile slots and their enable
// flags. The program keeps two for its whole run (the project library and the edited library).

#include "base/IoResult.h"
#include "tilelib/TileLibTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

class TTilelib {
public:
    // Allocates the slot storage once (lazily zeroed pages, so an unused library costs no memory);
    // the library starts empty with the default configuration.
    TTilelib();
    ~TTilelib();
    TTilelib(const TTilelib&) = delete;
    TTilelib& operator=(const TTilelib&) = delete;

    TtileLibCfg cfg = DefaultTileLibCfg();
    std::int32_t Count = 0; // tiles are items[0 .. Count - 1]
    TTileItem* const items; // TileLibCapacity slots; slots from Count on carry no meaning
    bool* const ItemEnable; // TileLibCapacity flags: may tile i be chosen for the mosaic

    // Paths of a tile's prepared picture (`ready`) and of its original photograph (`source`).
    // An id outside the storage names no file (empty string).
    QString GetFullName(int id) const;
    QString GetsourceName(int id) const;

    // Default configuration, no tiles, every slot cleared (and so every name empty).
    // ItemEnable is left as it is.
    void emptytilelib();

    // Writes imagelib.dat in the library folder (Rootpath), always TileLibFile::Size bytes with the
    // unused slots as zeros, and replaces the old file only once the new one is complete.
    IoResult SaveTilelib() const;

    // Reads a library file into this object and sets Rootpath to the file's folder.
    // A file that cannot be opened or that claims more than TileLibCapacity tiles (or fewer than
    // none) is refused and the object keeps what it had. A short file is read as far as it goes:
    // what it does not reach keeps its old content. Slots from the new Count on are not read but
    // set to zeros as far as the file reaches, which is what a sound file holds there.
    IoResult LoadTilelib(const QString& filename);

    // Whether one of the first Count tiles has exactly this name (case-sensitive).
    bool ImgFileExists(const QString& name) const;

    // Clears UseCount of the first Count tiles.
    void ZeroUsecount();

    // The library folder and a tile's name as QString.
    QString rootFolder() const;
    QString itemName(int id) const;

    // Count limited to the storage, for loops over the tiles.
    int usedSlots() const;

private:
    struct Storage;
    struct StorageDeleter {
        void operator()(Storage* storage) const;
    };
    explicit TTilelib(Storage* storage);

    // subfolder of the library folder joined with the tile's name.
    QString tileFile(const QString& subfolder, int id) const;

    // Slots from dirtySlots_ on hold only zero bytes. This counts on code outside the class writing
    // only to slots below Count, or to slot Count when it appends a tile; noteWrittenSlots folds
    // such writes into dirtySlots_ before the class relies on it.
    void noteWrittenSlots();

    std::unique_ptr<Storage, StorageDeleter> storage_;
    int dirtySlots_ = 0;
};
