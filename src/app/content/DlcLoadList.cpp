/*
 * Brings the content list up to date and reads it into dlc. DLC_LoadList contacts the server only
 * when ServerRefusal allows it, and fetches the list into the temp file beside the local one.
 * ReplaceWithCopy promotes the fetched list when no local list exists or the fetched one has a
 * higher ver. The local list is then checked with IsDlcList before ReadDlcList fills dlc. Each
 * step that goes wrong adds one message to the result, in the order it happened.
 */
#include "app/content/DlcLoadList.h"

#include "app/content/DlcServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Replaces to with a copy of from, whole or not at all.
IoResult ReplaceWithCopy(const QString& from, const QString& to) {
    QFile source(from);
    // QSaveFile writes to a temporary file that only commit() puts in place, so a failed read, a
    // short write or a failed commit leaves the old list untouched.
    QSaveFile target(to);
    if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly)) {
        const QByteArray bytes = source.readAll();
        // write must report the full byte count; on a partial write commit is never called, and
        // the save file is discarded.
        if (target.write(bytes) == bytes.size() && target.commit()) return {};
    }
    return IoResult::failure(QStringLiteral("Cannot copy \"%1\" to \"%2\". %3")
                                 .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                      target.errorString()));
}

// Why the server cannot be asked at all, if so.
std::optional<QString> ServerRefusal(const QString& server) {
    // An empty server gets its own message naming the setting and the variable where it can be
    // set, instead of the address check's message.
    if (server.isEmpty())
        return QStringLiteral("No DLC server is set (the setting %1, or %2).")
            .arg(DlcServerSetting, DlcServerVariable);
    return DlcAddressRefusal(QUrl(server));
}

QString NotAList(const QString& what, const QString& where) {
    return QStringLiteral(
               "%1: \"%2\" holds no section [Main] with a whole-number Count (a web page "
               "or a moved server sends something else). Check the content server "
               "setting (%3, or %4) or try again later.")
        .arg(what, where, DlcServerSetting, DlcServerVariable);
}

} // namespace

DlcListLoad DLC_LoadList(DlcDownloader& downloader, const DlcPlaces& places, Tdlc& dlc,
                         const Progress& progress) {
    DlcListLoad load;
    const QString list = places.listFile();
    const QString temp = places.listTempFile();
    // Taken before anything is fetched, because the copy below may create the list and the choice
    // after the download depends on whether one was there before.
    const bool listExisted = QFileInfo(list).isFile();

    bool downloaded = false;
    // A refused server is never contacted. Otherwise a HEAD check comes first, and an unreachable
    // server adds only the "Unable to access" message below.
    if (const auto refused = ServerRefusal(places.server)) {
        load.messages.append(*refused);
    } else if (DLC_ServerAlive(places.listAddress())) {
        const IoResult fetched =
            downloader.DLC_Download(places.listAddress(), temp, {-1, DlcListMaxBytes}, progress);
        // A download that succeeded but brought something else, such as a web page, counts as not
        // downloaded, so any local list is used instead.
        downloaded = fetched.ok && IsDlcList(temp);
        if (!fetched)
            load.messages.append(fetched.message);
        else if (!downloaded)
            load.messages.append(NotAList(QStringLiteral("The server did not send a content list"),
                                          places.listAddress()));
    }

    // Equal versions keep the local list. ReadDlcListVersion gives 0 for a missing ver, so a
    // fetched list without ver never replaces an existing one, while local 3 and fetched 4 is
    // copied.
    if (downloaded) {
        // A local list is replaced only by a newer one.
        if (!listExisted || ReadDlcListVersion(list) < ReadDlcListVersion(temp))
            if (const IoResult copied = ReplaceWithCopy(temp, list); !copied)
                load.messages.append(copied.message);
    } else if (listExisted) {
        load.messages.append(QStringLiteral("Unable to access DLC server, Loading local file."));
    } else {
        load.messages.append(QStringLiteral("Unable to access DLC server, No local file exists, "
                                            "Please connect to internet and try again."));
        return load;
    }
    // Checked after a fresh copy as well as for a kept list, so a damaged local file (or a failed
    // first copy) stops here with loaded false and dlc untouched.
    if (!IsDlcList(list)) {
        load.messages.append(NotAList(QStringLiteral("The local content list is damaged"),
                                      QDir::toNativeSeparators(list)));
        return load;
    }
    // ReadDlcList's messages about cut or left-out packages follow any earlier ones.
    load.messages += ReadDlcList(list, places, dlc);
    load.loaded = true;
    return load;
}
