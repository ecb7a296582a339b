#pragma once
// Talking to the content server: whether it answers, and checked downloads into files.
//
// Each call waits for its answer in a local event loop, so a window that calls it stays painted;
// the caller keeps its own controls disabled meanwhile.

#include "app/content/DlcList.h"
#include "base/IoResult.h"
#include "base/Progress.h"

#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// A request that receives nothing for this long is given up.
constexpr int DlcStallMilliseconds = 30000;

// How long a request may take. One that receives nothing for stallMilliseconds is given up, and
// so is one whose whole answer takes longer than its deadline: a fixed allowance plus its stated
// size at the slowest rate still taken for working, so that a server sending a byte now and then
// cannot keep the downloader waiting for ever.
struct DlcTimeLimits {
    int stallMilliseconds = DlcStallMilliseconds;
    qint64 allowanceMilliseconds = 60000;
    qint64 minBytesPerSecond = 2048;

    // The deadline of an answer of bytes bytes, in milliseconds.
    qint64 deadlineMilliseconds(qint64 bytes) const;
};

// The environment variables that, when set to a positive whole number, replace the limits
// (tests lower them so that they need not wait long).
inline constexpr char DlcStallVariable[] = "VERLANTO_DLC_STALL_MS";
inline constexpr char DlcAllowanceVariable[] = "VERLANTO_DLC_ALLOWANCE_MS";
inline constexpr char DlcMinRateVariable[] = "VERLANTO_DLC_MIN_BYTES_PER_SECOND";

// The default limits with the environment's replacements.
DlcTimeLimits ConfiguredDlcTimeLimits();

// What a HEAD request for address brings within the allowance of the configured limits, by a
// fresh client with its defaults: Available for status 200, Missing for any other status, and
// Unreachable when no status came (no connection, no answer in time) or the address is refused
// (DlcAddressRefusal).
DlcRemoteAccess DLC_RemoteAccess(const QString& address);

// Whether DLC_RemoteAccess finds address Available.
bool DLC_ServerAlive(const QString& address);

// What a download may bring.
struct DownloadSize {
    qint64 expected = -1; // the exact size the file must have; -1 when it is not known
    qint64 limit = 0;     // with no expected size: the most the file may hold
};

// The progress label while bytes arrive: "received/total", or "received/-" with no total.
QString DownloadProgressText(qint64 received, qint64 total);

// The downloader window's HTTP client: cookies are kept between its requests, and every request
// sends the downloader's Accept header and user agent.
class DlcDownloader {
public:
    DlcDownloader();
    ~DlcDownloader();
    DlcDownloader(const DlcDownloader&) = delete;
    DlcDownloader& operator=(const DlcDownloader&) = delete;

    // GETs the encoded address into file, replacing it only when the whole answer has come: status
    // 200, and as many bytes as size expects (a server that announces another length is cut off
    // at once) or at most its limit, before the deadline of ConfiguredDlcTimeLimits for the size
    // the server announces (else the list's size or the limit). Anything else fails with "Unable to
    // download from DLC server." and the reason on a second line, and leaves file as it was (no
    // file where there was none). progress gets percent of the expected size with
    // DownloadProgressText as the detail; a stop request ends the download with IoResult::cancel().
    IoResult DLC_Download(const QString& address, const QString& file, DownloadSize size,
                          const Progress& progress = {});

private:
    std::unique_ptr<QNetworkAccessManager> client_;
};

// The downloader's fixed request headers.
inline constexpr char DlcUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; Maxthon; .NET CLR 1.1.4322)";
inline constexpr char DlcAccept[] =
    "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
