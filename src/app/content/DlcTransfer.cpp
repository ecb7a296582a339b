#include "app/content/DlcTransfer.h"

#include "app/content/DlcServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

namespace {

constexpr char DownloadFailed[] = "Unable to download from DLC server.";
constexpr int CancelPollMilliseconds = 100;

IoResult Failure(const QString& why) {
    return IoResult::failure(QStringLiteral("%1\n%2").arg(DownloadFailed, why));
}

// Every request: a stall ends it, and a redirect is followed only to an address the downloader
// may reach.
QNetworkRequest CheckedRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(DlcStallMilliseconds);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

// Runs reply to its end in a local event loop. A refused redirect or the caller's stop request
// aborts it; refusal then tells why.
void Await(QNetworkReply* reply, const Progress& progress, QString& refusal) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, &refusal](const QUrl& to) {
        if (const auto refused = DlcAddressRefusal(to)) {
            refusal = QStringLiteral("The server sent the download elsewhere. %1").arg(*refused);
            reply->abort();
        } else {
            emit reply->redirectAllowed();
        }
    });
    QTimer poll;
    poll.setInterval(CancelPollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, reply, [reply, &progress] {
        if (progress.cancelled()) reply->abort();
    });
    poll.start();
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
}

int Status(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

bool DLC_ServerAlive(const QString& address) {
    const QUrl url = EncodedAddress(address);
    if (DlcAddressRefusal(url)) return false;
    QNetworkAccessManager client;
    std::unique_ptr<QNetworkReply> reply(client.head(CheckedRequest(url)));
    QString refusal;
    Await(reply.get(), {}, refusal);
    return reply->error() == QNetworkReply::NoError && Status(*reply) == 200;
}

QUrl EncodedAddress(const QString& address) {
    return QUrl::fromEncoded(QUrl(address, QUrl::TolerantMode).toEncoded(), QUrl::StrictMode);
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
    if (const auto refused = DlcAddressRefusal(url)) return Failure(*refused);
    const QString shown = QDir::toNativeSeparators(file);
    QSaveFile out(file);
    if (!QDir().mkpath(QFileInfo(file).path()) || !out.open(QIODevice::WriteOnly))
        return Failure(QStringLiteral("Cannot write \"%1\". %2").arg(shown, out.errorString()));

    QNetworkRequest request = CheckedRequest(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(DlcUserAgent));
    request.setRawHeader("Accept", DlcAccept);
    std::unique_ptr<QNetworkReply> reply(client_->get(request));

    const qint64 most = size.expected >= 0 ? size.expected : size.limit;
    qint64 received = 0;
    QString problem;
    const auto stop = [&](const QString& why) {
        if (problem.isEmpty()) problem = why;
        reply->abort();
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!announced.isValid() || Status(*reply) != 200) return;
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
        if (Status(*reply) != 200 || !problem.isEmpty()) return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > most)
            return stop(QStringLiteral("The server sent more than %1 bytes.").arg(most));
        if (out.write(chunk) != chunk.size())
            return stop(QStringLiteral("Cannot write \"%1\". %2").arg(shown, out.errorString()));
        progress.report(most > 0 ? static_cast<int>(received * 100 / most) : 100,
                        DownloadProgressText(received, size.expected));
    });
    QString refusal;
    Await(reply.get(), progress, refusal);

    if (progress.cancelled()) return IoResult::cancel();
    if (!refusal.isEmpty()) return Failure(refusal);
    if (!problem.isEmpty()) return Failure(problem);
    if (reply->error() != QNetworkReply::NoError) return Failure(reply->errorString());
    if (Status(*reply) != 200)
        return Failure(QStringLiteral("The server answered with status %1.").arg(Status(*reply)));
    if (size.expected >= 0 && received != size.expected)
        return Failure(QStringLiteral("The download brought %1 bytes where the list names %2.")
                           .arg(received)
                           .arg(size.expected));
    if (!out.commit())
        return Failure(QStringLiteral("Cannot write \"%1\". %2").arg(shown, out.errorString()));
    return {};
}
