#pragma once
// The in-memory tile library: configuration, fixed storage of 10001 tile slots and their enable
// flags. The program keeps two for its whole run (the project library and the edited library).

#include "base/IoResult.h"
#include "base/Progress.h"
#include "tilelib/AddResult.h"
#include "tilelib/TileLibTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

struct PreparedTile;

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
    // The same into another file (a project folder being written beside its place).
    IoResult WriteTilelib(const QString& fileName) const;

    // Reads a library file into this object and sets Rootpath to the file's folder. A file that
    // cannot be opened or read is refused, and so is a damaged one, with a message naming it: a
    // length other than TileLibFile::Size, more than TileLibCapacity tiles (or fewer than none), or
    // a tile name that is no plain file name (IsPlainFileName). A refused file changes nothing.
    // Enable flags are kept as 0 and 1; slots from Count on hold zeros.
    IoResult LoadTilelib(const QString& filename);

    // Whether one of the first Count tiles has exactly this name (case-sensitive).
    bool ImgFileExists(const QString& name) const;

    // Clears UseCount of the first Count tiles.
    void ZeroUsecount();

    // Adds the photograph at fullname as tile Count: stores its file name in the slot, copies it
    // into `source` (replacing a file of that name), saves the prepared picture (cut and scaled to
    // widthPx x heightPx) under the same name in `ready`, describes it and its turned copies
    // (ICinfo, ICinfoRot) and raises Count. LibraryFull, changing nothing, once the library has
    // MaxAddedTiles tiles. Failed when the photograph cannot be copied, decoded or saved: the
    // slot keeps the name but Count stays, so no tile exists; a copy already made stays in
    // `source`. UseCount and ItemEnable of the new tile are not touched. Nothing is saved to
    // imagelib.dat.
    AddImgResult AddImgFile2(const QString& fullname);

    // Adds the photographs in order as the library editor does: a file whose name is already a
    // tile's is skipped, files beyond the MaxAddedTiles limit are refused (LibraryFull), and the
    // first failure stops the run and is returned (files after it are left alone). The tiles, their
    // ids and the files written are those of AddImgFile2 called file by file; the pictures are
    // prepared on all cores first and appended in order. progress gets percent of files done;
    // a stop request ends the run between batches with Cancelled.
    // With options.skipUnreadable a photograph that cannot be read or decoded is left out (nothing
    // of it is written) and named in the result's unreadable list instead of stopping the run; with
    // options.findCap each photograph is cut square around its cap first (PrepareTile), and those
    // without a cap are named in capNotFound. The result lists the skipped and the refused files.
    AddImgResult AddImgFiles(const QStringList& fullnames, const Progress& progress = {},
                             const AddImgOptions& options = {});

    // Writes preview.jpg in the library folder: the first 100 tiles fitted into 90 x 90 squares,
    // ten to a row, on a white 1000 x 1000 sheet. A tile whose prepared picture is missing or
    // unreadable leaves its square white; an unreadable one (ReadReadyPicture refuses it) gives a
    // warning that names it.
    IoResult BuildPreview() const;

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

    // Why no tile can be added now, if so: the library is full, or its count or tile size is
    // unusable.
    std::optional<AddImgResult> addRefusal() const;
    // Stores a prepared photograph as tile Count: its name into the slot, the photograph into
    // `source`, the prepared picture into `ready`, the descriptions into the slot; raises Count.
    // Stops at the first problem as adding does (see AddImgFile2).
    AddImgResult appendTile(const QString& fullname, const PreparedTile& tile);

    // Slots from dirtySlots_ on hold only zero bytes. This counts on code outside the class writing
    // only to slots below Count, or to slot Count when it appends a tile; noteWrittenSlots folds
    // such writes into dirtySlots_ before the class relies on it.
    void noteWrittenSlots();

    std::unique_ptr<Storage, StorageDeleter> storage_;
    int dirtySlots_ = 0;
};
