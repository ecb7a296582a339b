#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the downloader's tests: it answers each request from a
// table of canned responses on the thread that runs the event loop, records what it was asked,
// and closes every connection after one answer.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace dlctest {

struct HttpRequest {
    QByteArray method;
    QByteArray path;                      // as sent, percent-encoding included
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

// A canned answer: status and body, and how the server misbehaves, if it does.
class HttpResponse {
public:
    HttpResponse(int status = 200, QByteArray body = {}) : status(status), body(std::move(body)) {}

    // No Content-Length header: the body ends when the connection closes.
    HttpResponse& withoutLength() {
        sendLength = false;
        return *this;
    }
    // A Content-Length header of length, whatever the body holds.
    HttpResponse& announcing(qint64 length) {
        announcedLength = length;
        return *this;
    }
    // Only the first count bytes of the body before the connection closes.
    HttpResponse& sendingOnly(qint64 count) {
        bytesSent = count;
        return *this;
    }
    // A whole header line, such as "Set-Cookie: a=1".
    HttpResponse& withHeader(QByteArray line) {
        extraHeaders.append(std::move(line));
        return *this;
    }
    // The body one byte at a time, every intervalMs milliseconds: a server that is slow but never
    // silent for long.
    HttpResponse& dripping(int intervalMs) {
        dripIntervalMs = intervalMs;
        return *this;
    }
    // The connection stays open after the answer: a stalled server.
    HttpResponse& keepingOpen() {
        keepOpen = true;
        return *this;
    }

    int status;
    QByteArray body;
    bool sendLength = true;
    qint64 announcedLength = -1; // -1: the body's size
    qint64 bytesSent = -1;       // -1: the whole body
    QList<QByteArray> extraHeaders;
    bool keepOpen = false;
    int dripIntervalMs = 0; // 0: the body at once
};

class LocalHttpServer {
public:
    LocalHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) accept(socket);
        });
    }

    // "http://127.0.0.1:PORT"
    QString address() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

    void serve(const QByteArray& path, HttpResponse response) {
        responses_[path] = std::move(response);
    }
    void remove(const QByteArray& path) { responses_.remove(path); }

    const QList<HttpRequest>& requests() const { return requests_; }

private:
    void accept(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            answer(socket, parse(buffer->left(end)));
            buffer->clear();
        });
    }

    static HttpRequest parse(const QByteArray& head) {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        HttpRequest request{first.value(0), first.value(1), {}};
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] =
                    lines[i].mid(colon + 1).trimmed();
        }
        return request;
    }

    void answer(QTcpSocket* socket, const HttpRequest& request) {
        requests_.append(request);
        HttpResponse response;
        if (const auto found = responses_.constFind(request.path); found != responses_.cend())
            response = *found;
        else
            response = HttpResponse(404, "Not Found");
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " " +
                           (response.status == 200 ? "OK" : "Status") + "\r\n";
        if (response.sendLength)
            reply += "Content-Length: " +
                     QByteArray::number(response.announcedLength >= 0 ? response.announcedLength
                                                                      : response.body.size()) +
                     "\r\n";
        for (const QByteArray& line : response.extraHeaders) reply += line + "\r\n";
        reply += "Connection: close\r\n\r\n";
        socket->write(reply);
        const QByteArray body = request.method == "HEAD"  ? QByteArray()
                                : response.bytesSent >= 0 ? response.body.left(response.bytesSent)
                                                          : response.body;
        if (response.dripIntervalMs > 0) return drip(socket, body, response);
        socket->write(body);
        if (!response.keepOpen) socket->disconnectFromHost();
    }

    static void drip(QTcpSocket* socket, const QByteArray& body, const HttpResponse& response) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        const bool keepOpen = response.keepOpen;
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent, keepOpen] {
            if (*sent < body.size()) {
                socket->write(body.mid((*sent)++, 1));
                return;
            }
            timer->stop();
            if (!keepOpen) socket->disconnectFromHost();
        });
        timer->start(response.dripIntervalMs);
    }

    QTcpServer server_;
    QMap<QByteArray, HttpResponse> responses_;
    QList<HttpRequest> requests_;
};

} // namespace dlctest
