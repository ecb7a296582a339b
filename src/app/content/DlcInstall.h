#pragma once
// Fetching a package and installing it into its target folder.

#include "app/content/DlcList.h"
#include "app/content/DlcTransfer.h"

// The most a package may hold once unpacked, all its entries together.
constexpr qint64 DlcMaxUnpackedBytes = qint64{16} << 30;

// Downloads the package into its local file unless that is already there with the listed size
// (DLC_LocalFileOK). The download must bring exactly the listed size.
IoResult FetchDlcPackage(DlcDownloader& downloader, const TdlcItem& item,
                         const Progress& progress = {});

struct DlcInstall {
    enum class Status {
        Installed,
        NotDownloaded,     // the local file is missing or not of the listed size
        NeedsConfirmation, // the package would replace what is in the target: ask first
        Failed,
        Cancelled,
    };
    Status status = Status::Installed;
    QString message;      // for the user: the problem, or the question to confirm
    QStringList replaced; // with NeedsConfirmation: the names in the target it would replace
};

// Unpacks the downloaded package into its target folder with the checks of the packaged content
// (every entry's path checked before anything is written, extracted beside the target and moved
// into place). A package whose entries together exceed DlcMaxUnpackedBytes is refused. A
// package whose top-level files or folders already exist in the target (a library of the same
// name, say) is unpacked only with replaceExisting; without it nothing is written and the
// result asks. progress hears of every entry; a stop request leaves the target as it was.
DlcInstall InstallDlcPackage(const TdlcItem& item, bool replaceExisting,
                             const Progress& progress = {});
