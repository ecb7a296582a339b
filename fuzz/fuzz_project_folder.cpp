// Feeds arbitrary bytes as a whole project folder: the input is cut into Mosaic.Prj, the start of
// imagelib.dat (the rest of its fixed length reads as zeros), mainimage.jpg and the ready picture
// of the first tile; the folder is opened as the open flow and the render command do and drawn.
//
// Input: up to four parts in that order, each a 4-byte little-endian length and that many bytes;
// a length beyond the input takes what is left.
#include "FuzzProjectFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Part {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

Part take(const std::uint8_t*& data, std::size_t& size) {
    std::uint32_t length = 0;
    const std::size_t header = std::min<std::size_t>(size, 4);
    std::memcpy(&length, data, header);
    data += header;
    size -= header;
    const Part part{data, std::min<std::size_t>(length, size)};
    data += part.size;
    size -= part.size;
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzProjectFolder folder;
    static auto session = std::make_unique<Session>();
    const Part project = take(data, size);
    const Part library = take(data, size);
    const Part mainImage = take(data, size);
    const Part tile = take(data, size);

    folder.write("Mosaic.Prj", project.data, project.size);
    folder.write("imagelib.dat", library.data,
                 std::min<std::size_t>(library.size, TileLibFile::Size));
    if (!QFile::resize(folder.file("imagelib.dat"), TileLibFile::Size)) std::abort();
    folder.write("mainimage.jpg", mainImage.data, mainImage.size);
    folder.write("ready/cap0.png", tile.data, tile.size);
    FuzzProjectFolder::OpenAndDraw(*session, folder.file("Mosaic.Prj"));
    return 0;
}
