/*
 * Implements the network side of the content downloader. CheckedRequest gives every request a
 * stall timeout and hands redirects to Await, which checks them while a local event loop runs
 * until the reply finishes. DLC_RemoteAccess sends a HEAD request from a fresh client, with the
 * fixed allowance as its deadline. DLC_Download streams a GET into an AtomicFile under a byte
 * ceiling and a size-based deadline, which an announced Content-Length can shorten. The file is
 * committed only after every check passes. Limits are read through ConfiguredDlcTimeLimits on each
 * call.
 */
#include "app/content/DlcTransfer.h"

#include "app/content/DlcList.h"
#include "app/content/DlcServer.h"

#include "base/AtomicFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

constexpr char DownloadFailed[] = "Unable to download from DLC server.";
constexpr int CancelPollMilliseconds = 100;
// More redirects than this, or one back to an address already asked, is taken for a loop.
constexpr qsizetype MaxRedirects = 20;

IoResult Failure(const QString& why) {
    return IoResult::failure(QStringLiteral("%1\n%2").arg(DownloadFailed, why));
}

QString Seconds(qint64 milliseconds) {
    // One decimal under ten seconds and none above: 2500 gives "2.5", 45000 gives "45".
    return QString::number(milliseconds / 1000.0, 'f', milliseconds < 10000 ? 1 : 0);
}

qint64 PositiveFromEnvironment(const char* variable, qint64 otherwise) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(variable).trimmed().toLongLong(&ok);
    // A zero, negative or non-numeric value keeps the default.
    return ok && value > 0 ? value : otherwise;
}

// Every request: a stall ends it, and a redirect is followed only to an address the downloader
// may reach.
QNetworkRequest CheckedRequest(const QUrl& url, const DlcTimeLimits& limits) {
    QNetworkRequest request(url);
    // Qt aborts the reply once no data has moved for this long, and reports it as
    // OperationCanceledError, which ReplyProblem reads as a stall.
    request.setTransferTimeout(limits.stallMilliseconds);
    // Under this policy Qt follows a redirect only after redirectAllowed is emitted, which Await
    // does once its checks pass.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

// Runs reply to its end in a local event loop. A refused redirect, a redirect loop or the caller's
// stop request aborts it; refusal then tells why.
void Await(QNetworkReply* reply, const Progress& progress, QString& refusal) {
    // Starts with the requested address, so a redirect straight back to it counts as a loop. A
    // shared pointer lets the lambda's copies share one set.
    auto visited = std::make_shared<QSet<QUrl>>(QSet<QUrl>{reply->url()});
    QObject::connect(
        reply, &QNetworkReply::redirected, reply, [reply, &refusal, visited](const QUrl& to) {
            // The target is checked against DlcAddressRefusal first, then the loop guard. visited
            // holds the start address plus each allowed hop, so at most MaxRedirects redirects are
            // followed: at the 21st, the set already holds 21 addresses.
            if (const auto refused = DlcAddressRefusal(to)) {
                refusal =
                    QStringLiteral("The server sent the download elsewhere. %1").arg(*refused);
                reply->abort();
            } else if (visited->contains(to) || visited->size() > MaxRedirects) {
                refusal =
                    QStringLiteral("The server sends the download from one address to the next "
                                   "without end (a redirect loop); try again later or use "
                                   "another server.");
                reply->abort();
            } else {
                visited->insert(to);
                emit reply->redirectAllowed();
            }
        });
    QTimer poll;
    poll.setInterval(CancelPollMilliseconds);
    // Checked every 100 ms while the loop runs; aborting makes the reply finish, which quits the
    // loop.
    QObject::connect(&poll, &QTimer::timeout, reply, [reply, &progress] {
        if (progress.cancelled()) reply->abort();
    });
    poll.start();
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Skipped when the reply has already finished, since finished would then never come to quit
    // the loop.
    if (!reply->isFinished()) loop.exec();
}

int Status(const QNetworkReply& reply) {
    // 0 when no HTTP status arrived, as for a failed connection or an abort before the headers.
    // DLC_RemoteAccess uses that to tell Unreachable from Missing.
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// What went wrong with a reply that ended in an error, and what the user can do.
QString ReplyProblem(const QNetworkReply& reply, const DlcTimeLimits& limits) {
    const QString later = QStringLiteral("try again later or use another server.");
    switch (reply.error()) {
    // Only the transfer timeout reaches here as a cancel, because DLC_Download handles the
    // caller's stop and its own stop reasons before asking.
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("The server sent nothing for %1 s; %2")
            .arg(Seconds(limits.stallMilliseconds), later);
    default:
        break;
    }
    const QString reason = reply.errorString();
    // Qt's decompression error is matched by its start; the text after the first colon, if any,
    // becomes the detail.
    if (reason.startsWith(QLatin1String("Decompression failed"))) {
        const QString detail = reason.section(':', 1).trimmed();
        return QStringLiteral("The server sent the download compressed, and it could not be "
                              "unpacked (%1); %2")
            .arg(detail.isEmpty() ? QStringLiteral("the compressed data is damaged") : detail,
                 later);
    }
    return QStringLiteral("%1; check the connection and %2").arg(reason, later);
}

} // namespace

qint64 DlcTimeLimits::deadlineMilliseconds(qint64 bytes) const {
    // Negative sizes count as 0. With the defaults, 1 MiB gives 60000 + 1048576 * 1000 / 2048 =
    // 60000 + 512000 = 572000 ms.
    return allowanceMilliseconds + std::max<qint64>(bytes, 0) * 1000 / minBytesPerSecond;
}

DlcTimeLimits ConfiguredDlcTimeLimits() {
    DlcTimeLimits limits;
    // Capped at INT_MAX because the request's transfer timeout takes an int.
    limits.stallMilliseconds = static_cast<int>(std::min<qint64>(
        PositiveFromEnvironment(DlcStallVariable, limits.stallMilliseconds), INT_MAX));
    limits.allowanceMilliseconds =
        PositiveFromEnvironment(DlcAllowanceVariable, limits.allowanceMilliseconds);
    limits.minBytesPerSecond =
        PositiveFromEnvironment(DlcMinRateVariable, limits.minBytesPerSecond);
    return limits;
}

DlcRemoteAccess DLC_RemoteAccess(const QString& address) {
    const QUrl url = EncodedAddress(address);
    // A refused address is reported as Unreachable without any request being sent.
    if (DlcAddressRefusal(url)) return DlcRemoteAccess::Unreachable;
    const DlcTimeLimits limits = ConfiguredDlcTimeLimits();
    QNetworkAccessManager client;
    std::unique_ptr<QNetworkReply> reply(client.head(CheckedRequest(url, limits)));
    // With 0 bytes the deadline is the allowance alone. The single shot uses the reply as its
    // context, so it cannot fire once the reply is deleted.
    QTimer::singleShot(limits.deadlineMilliseconds(0), reply.get(), &QNetworkReply::abort);
    QString refusal;
    Await(reply.get(), {}, refusal);
    if (reply->error() == QNetworkReply::NoError && Status(*reply) == 200)
        return DlcRemoteAccess::Available;
    // Status 0 means no HTTP answer came, which separates Unreachable from Missing.
    return Status(*reply) == 0 ? DlcRemoteAccess::Unreachable : DlcRemoteAccess::Missing;
}

bool DLC_ServerAlive(const QString& address) {
    return DLC_RemoteAccess(address) == DlcRemoteAccess::Available;
}

QString DownloadProgressText(qint64 received, qint64 total) {
    return total < 0 ? QStringLiteral("%1/-").arg(received)
                     : QStringLiteral("%1/%2").arg(received).arg(total);
}

DlcDownloader::DlcDownloader() : client_(std::make_unique<QNetworkAccessManager>()) {}

DlcDownloader::~DlcDownloader() = default;

IoResult DlcDownloader::DLC_Download(const QString& address, const QString& file, DownloadSize size,
                                     const Progress& progress) {
    const QUrl url = EncodedAddress(address);
    // Refused before the file is opened, so a refused address creates nothing on disk.
    if (const auto refused = DlcAddressRefusal(url)) return Failure(*refused);
    const QString shown = QDir::toNativeSeparators(file);
    // Nothing reaches file until the commit at the end, so every failure return before it leaves
    // file as it was.
    AtomicFile out(file);
    const auto cannotWrite = [&] {
        return QStringLiteral("Cannot write \"%1\": %2. Make room on that drive (or let the "
                              "program write that folder) and try again.")
            .arg(shown, out.errorString());
    };
    // Creates the folders the file needs; a failure here is reported like a write failure.
    if (!QDir().mkpath(QFileInfo(file).path())) return Failure(cannotWrite());
    if (!out.open()) return Failure(cannotWrite());

    const DlcTimeLimits limits = ConfiguredDlcTimeLimits();
    QNetworkRequest request = CheckedRequest(url, limits);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(DlcUserAgent));
    request.setRawHeader("Accept", DlcAccept);
    // Deleted when the function returns, which also removes the connections made to the reply
    // below.
    std::unique_ptr<QNetworkReply> reply(client_->get(request));

    // The byte ceiling is the exact size when one is expected, else the limit. The content list is
    // fetched with {-1, DlcListMaxBytes}, so its ceiling is 1048576.
    const qint64 most = size.expected >= 0 ? size.expected : size.limit;
    qint64 received = 0;
    QString problem;
    const auto stop = [&](const QString& why) {
        // Only the first reason is kept; a later stop keeps aborting but does not overwrite it.
        if (problem.isEmpty()) problem = why;
        reply->abort();
    };
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer deadline;
    deadline.setSingleShot(true);
    qint64 deadlineBytes = most;
    // The timer is restarted with what remains of the deadline for bytes, measured from the start
    // of the request. A shorter deadline set after the headers therefore grants no fresh
    // allowance, and one already past fires at once.
    const auto setDeadline = [&](qint64 bytes) {
        deadlineBytes = bytes;
        deadline.start(static_cast<int>(std::clamp<qint64>(
            limits.deadlineMilliseconds(bytes) - elapsed.elapsed(), 0, INT_MAX)));
    };
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        stop(QStringLiteral("The server sent %1 bytes in %2 s, slower than the %3 bytes per second "
                            "allowed for %4 bytes; try again later or use another server.")
                 .arg(received)
                 .arg(Seconds(elapsed.elapsed()))
                 .arg(limits.minBytesPerSecond)
                 .arg(deadlineBytes));
    });
    // The first deadline is for the largest size the download may have.
    setDeadline(most);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        // Only the length of a 200 answer counts; a redirect's or an error page's own length is
        // ignored.
        if (!announced.isValid() || Status(*reply) != 200) return;
        // An announced length can only shorten the deadline. With a ceiling of 1 MiB and 10000
        // bytes announced, it becomes 60000 + 4882 ms.
        if (announced.toLongLong() >= 0 && announced.toLongLong() < most)
            setDeadline(announced.toLongLong());
        // With an expected size, any other announced length is stopped before the body arrives;
        // without one, only a length above the ceiling is stopped.
        if (size.expected >= 0 && announced.toLongLong() != size.expected)
            stop(QStringLiteral("The server offers %1 bytes where the list names %2.")
                     .arg(announced.toLongLong())
                     .arg(size.expected));
        else if (announced.toLongLong() > most)
            stop(QStringLiteral("The server offers %1 bytes, more than the %2 allowed.")
                     .arg(announced.toLongLong())
                     .arg(most));
    });
    QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(), [&] {
        // The body of a non-200 answer is never written, and nothing more is taken after a stop.
        if (Status(*reply) != 200 || !problem.isEmpty()) return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        // Checked before writing, so the file never holds more than most bytes.
        if (received > most)
            return stop(QStringLiteral("The server sent more than %1 bytes.").arg(most));
        if (!out.write(chunk)) return stop(cannotWrite());
        // A ceiling of 0 reports 100 to avoid dividing by zero. The detail shows the expected
        // size, so a list fetch shows "received/-".
        progress.report(most > 0 ? static_cast<int>(received * 100 / most) : 100,
                        DownloadProgressText(received, size.expected));
    });
    QString refusal;
    Await(reply.get(), progress, refusal);

    // The order picks the reason shown: a stop request first, then a refused redirect, then the
    // download's own stop reason, then Qt's error, then status and length.
    if (progress.cancelled()) return IoResult::cancel();
    if (!refusal.isEmpty()) return Failure(refusal);
    if (!problem.isEmpty()) return Failure(problem);
    if (reply->error() != QNetworkReply::NoError) return Failure(ReplyProblem(*reply, limits));
    // A finished reply without an error but with another status, such as 404, fails here.
    if (Status(*reply) != 200)
        return Failure(QStringLiteral("The server answered with status %1 instead of the file; "
                                      "check the content server setting or try again later.")
                           .arg(Status(*reply)));
    // Catches an answer that ended short of the expected size without ever announcing its length.
    if (size.expected >= 0 && received != size.expected)
        return Failure(QStringLiteral("The download brought %1 bytes where the list names %2.")
                           .arg(received)
                           .arg(size.expected));
    // Only here does file change, replaced by the whole download.
    if (!out.commit()) return Failure(cannotWrite());
    return {};
}
