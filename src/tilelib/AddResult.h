#pragma once
// The outcome of adding photographs to a library.

#include <QString>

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

    static AddImgResult failure(QString text) { return {AddStatus::Failed, std::move(text)}; }
    explicit operator bool() const { return status == AddStatus::Added; }
};
