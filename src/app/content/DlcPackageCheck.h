#pragma once
// What a package may hold once unpacked, checked from the sizes its archive states before anything
// is written (the extraction itself stops an entry that holds more than it states).

#include "app/startup/UnzipPackage.h"

#include <QString>

#include <optional>
#include <vector>

struct DlcUnpackLimits {
    // The most a package may hold once unpacked, all its entries together.
    qint64 maxBytes = qint64{16} << 30;
    // An entry of more than ratioFloorBytes may unpack to at most maxRatio times its packed size.
    // The library file is left out: its fixed length is mostly empty slots, which pack to nothing.
    qint64 ratioFloorBytes = qint64{1} << 20;
    qint64 maxRatio = 200;
};

// Why the package named name, whose archive holds entries, may not be unpacked into
// targetFolder, if so: together its entries state more than limits.maxBytes or more than the free
// space on targetFolder's drive, an entry unpacks to an absurd multiple of its packed size, or a
// library file states another length than every library file has.
std::optional<QString> DlcPackageRefusal(const QString& name,
                                         const std::vector<PackageEntry>& entries,
                                         const QString& targetFolder,
                                         const DlcUnpackLimits& limits);
