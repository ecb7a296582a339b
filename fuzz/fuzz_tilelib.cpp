// Feeds arbitrary bytes as the start of imagelib.dat to the library loader and to the readers of
// the library browser, and checks that a loaded library stays within its storage, names only files
// in its folders and agrees with them.
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include "FuzzFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One library object for the whole run, as the program keeps its libraries.
    static TTilelib lib;
    const QString file = WriteFuzzFile("imagelib.dat", data, size);
    const QString dir = QFileInfo(file).path();
    // A library file always has the same length: the input is its start, the rest reads as zeros
    // (a file of another length is refused before anything is read).
    if (size < std::size_t(TileLibFile::Size) && !QFile::resize(file, TileLibFile::Size))
        std::abort();

    const IoResult loaded = lib.LoadTilelib(file);
    if (lib.Count < 0 || lib.Count > TileLibCapacity) std::abort();
    if (loaded.ok && lib.rootFolder() != dir + u'/') std::abort();
    if (loaded.ok && lib.Count > 0) {
        const int last = lib.Count - 1;
        if (!lib.ImgFileExists(lib.itemName(last))) std::abort();
        if (!lib.GetFullName(last).startsWith(lib.rootFolder())) std::abort();
        if (!IsPlainFileName(lib.itemName(last))) std::abort();
    }
    lib.ZeroUsecount();

    // A file that holds a whole header reads the same through the browser's readers.
    const TtileLibCfg cfg = ReadLibCfg(file);
    const std::int32_t count = ReadLibCount(file);
    if (loaded.ok && size >= sizeof(TileLibFileHeader) &&
        (count != lib.Count || std::memcmp(&cfg.name, &lib.cfg.name, sizeof cfg.name) != 0))
        std::abort();
    return 0;
}
