#pragma once
// Handing files, folders and web addresses to the programs the system associates with them.

#include <QString>

class TMisc {
public:
    // Opens sCommand, a file, a folder or a web address, with its associated program. A failure
    // is not reported.
    static void Open(const QString& sCommand);
};
