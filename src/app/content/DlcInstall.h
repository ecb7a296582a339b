#pragma once
// Fetching a package and installing it into its target folder.

#include "app/content/DlcList.h"
#include "app/content/DlcPackageCheck.h"
#include "app/content/DlcTransfer.h"

// Downloads the package into its local file unless that is already there with the listed size
// (DLC_LocalFileOK). The download must bring exactly the listed size. A package whose target is
// refused (DlcTargetRefusal) is not fetched.
IoResult FetchDlcPackage(DlcDownloader& downloader, const TdlcItem& item,
                         const Progress& progress = {});

struct DlcInstallOptions {
    bool replaceExisting = false; // replace what the package would overwrite
    bool keepStock = false;       // a replaced library's stock counts go to the new one
};

struct DlcInstall {
    enum class Status {
        Installed,
        NotDownloaded,     // the local file is missing or not of the listed size
        NeedsConfirmation, // the package would replace what is in the target: ask first
        Failed,
        Cancelled,
    };
    Status status = Status::Installed;
    QString message;      // for the user: the problem, the question to confirm, or with Installed
                          // what became of the stock of a replaced library
    QStringList replaced; // with NeedsConfirmation: the names in the target it would replace
    bool replacesStock = false; // with NeedsConfirmation: a replaced library has stock counts
};

// Unpacks the downloaded package into its target folder with the checks of the packaged content
// (every entry's path checked before anything is written) and those of DlcPackageRefusal. The
// target must be allowed (DlcTargetRefusal).
//
// Everything is extracted into staging folders first and put in place by whole-folder swaps
// (StagedFolder), so a run killed at any moment leaves each replaced folder old or new, never a
// mix: a target that does not exist yet, is a library or becomes one (the package holds
// imagelib.dat at its top) is swapped as a whole; else each top-level folder of the package
// replaces the folder of that name as a whole, and each top-level file the file of that name.
// A replaced folder keeps nothing of the old one, except, with options.keepStock, a replaced
// library's stock counts, given to the new tiles of the same file names (the message says how
// many were kept and dropped).
//
// A package that would replace what is in the target (a library of the same name, say) is
// installed only with options.replaceExisting; without it nothing is written and the result asks.
// progress hears of every entry; a stop request leaves the target as it was.
DlcInstall InstallDlcPackage(const TdlcItem& item, const DlcInstallOptions& options,
                             const Progress& progress = {}, const DlcUnpackLimits& limits = {});
