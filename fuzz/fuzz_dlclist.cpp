// Feeds arbitrary bytes as the content list "dlc.lst" to the list reader and checks that every
// package it keeps lies inside its folders and that the list stays within its room.
#include "app/content/DlcList.h"

#include "FuzzFile.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

bool Inside(const QString& path, const QString& folder, bool folderItself) {
    if (QDir::cleanPath(path) != path) return false;
    return path.startsWith(folder + u'/') || (folderItself && path == folder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DlcPlaces places{"https://content.example", "/fuzz/Verlanto Standard/DLCs",
                                  "/fuzz/Verlanto Standard"};
    // One list for the whole run, as the program keeps its list.
    static const auto dlc = std::make_unique<Tdlc>();
    const QString file = WriteFuzzFile("dlc.lst", data, size);

    ReadDlcList(file, places, *dlc);
    if (dlc->count < 0 || dlc->count > DlcCapacity) std::abort();
    for (int i = 0; i < dlc->count; ++i) {
        const TdlcItem& item = dlc->item[i];
        if (!Inside(item.LocalFile, places.contentFolder, false)) std::abort();
        if (!Inside(item.targetpath, places.userFolder, true)) std::abort();
        if (item.url != places.baseAddress() + item.LocalFile.mid(places.contentFolder.size() + 1))
            std::abort();
        if (item.size < 0) std::abort();
    }
    ReadDlcListVersion(file);
    return 0;
}
