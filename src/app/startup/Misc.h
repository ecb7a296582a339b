#pragma once
// Handing files, folders and web addresses to the programs the system associates with them.

#include <QString>

#include <functional>

class QUrl;

class TMisc {
public:
    // Opens sCommand, a file, a folder or a web address, with its associated program. False
    // when the desktop has no program for it (the desktop's reason goes to standard error).
    static bool Open(const QString& sCommand);

    // What hands a file or address to the desktop (QDesktopServices::openUrl unless set);
    // returns the one it replaces, so a test can put it back.
    using Opener = std::function<bool(const QUrl&)>;
    static Opener setOpener(Opener opener);
};

// The message when Open failed: names what to open by hand (a file or folder in the system's
// spelling).
QString OpenFailedMessage(const QString& sCommand);
