#pragma once
// Refreshing the content list from the server and reading it.

#include "app/content/DlcList.h"
#include "app/content/DlcTransfer.h"

// The most a content list fetched from the server may hold.
constexpr qint64 DlcListMaxBytes = 1 << 20;

struct DlcListLoad {
    bool loaded = false;  // dlc holds the list, fetched or local
    QStringList messages; // for the user, in order: each in a message box of its own
};

// Fetches the server's list into "dlc.lst.tmp" when the server answers, and makes it "dlc.lst"
// when there was no local list or the fetched one has a higher "ver"; then reads "dlc.lst" into
// dlc. Without the server's list the local one is read ("Unable to access DLC server, Loading
// local file."); with neither, dlc is left alone and loaded is false ("Unable to access DLC
// server, No local file exists, Please connect to internet and try again."). progress hears of
// the list's download.
DlcListLoad DLC_LoadList(DlcDownloader& downloader, const DlcPlaces& places, Tdlc& dlc,
                         const Progress& progress = {});
