#pragma once
// The outcome of adding photographs to a library, and how they are added.

#include <QString>
#include <QStringList>

// Adding photographs lets a library grow to this many tiles (its storage holds more).
constexpr int MaxAddedTiles = 1999;

enum class AddStatus {
    Added,       // the photograph is the library's newest tile
    LibraryFull, // refused without a message: the library has MaxAddedTiles tiles
    Failed,      // refused; message names the file and the problem
    Cancelled,   // the user stopped the run between photographs; the tiles added so far stay
};

struct AddImgResult {
    AddStatus status = AddStatus::Added;
    QString message;
    // Of a run over several photographs (TTilelib::AddImgFiles), file names in the order given:
    QStringList unreadable;  // skipped because they could not be read as pictures
    QStringList capNotFound; // added whole because no cap was found in them
    // Full paths, in the order given: photographs passed over because a tile already has their
    // name, and those refused because the library was full.
    QStringList skipped;
    QStringList refused;

    static AddImgResult failure(QString text) {
        AddImgResult result;
        result.status = AddStatus::Failed;
        result.message = std::move(text);
        return result;
    }
    explicit operator bool() const { return status == AddStatus::Added; }
};

// How TTilelib::AddImgFiles treats the photographs.
struct AddImgOptions {
    bool findCap = false;        // cut each photograph square around the cap found in it first
    bool skipUnreadable = false; // a photograph that cannot be read is listed and the run goes on
};
