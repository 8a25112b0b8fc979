/*
 * Stands between the push client and the backend on a localhost port: assembles each HTTP request
 * from raw socket bytes, picks a fault for it, forwards it with QNetworkAccessManager and writes
 * the backend's reply back. Control runs readFrom, then handle, then the reply's finished handler,
 * then answer. Faults are taken from the script only by counted requests, so the script lines up
 * with the order those requests arrive in. The script can be replaced at any time with script().
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// An HTTP proxy between the app's push client and the real backend that spoils the counting requests (a
// change to a "Push" object), one fault per request in the order given; other requests and those past the
// script pass unchanged.
class FaultyProxy : public QObject {
public:
    enum class Fault {
        Pass,
        Down,       // the connection closes before the request reaches the backend
        Slow,       // the backend applies it; the answer comes after the client's time-out
        Lost,       // the backend applies it; the connection closes without an answer
        BrokenBody, // a gateway answers 200 with a page that is not JSON; the backend never sees it
    };

    // slowMs is the delay before a Slow answer and must exceed the client's time-out. The server
    // listens on a free localhost port that url() reports.
    FaultyProxy(const QUrl& backend, int slowMs)
        : m_backend(backend)
        , m_slowMs(slowMs) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection on each signal, since one signal may stand for
            // several.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        });
    }

    // Built from the port picked at listen, so it is only valid after the constructor.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/parse").arg(m_server.serverPort())); }
    // Replaces any remaining faults; they are consumed front first.
    void script(const QList<Fault>& faults) { m_script = faults; }

private:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };

    void readFrom(QTcpSocket* socket) {
        // Per-socket buffer, because one request may arrive over several readyRead signals.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        // Nothing is parsed until the blank line ending the headers has arrived.
        if (headerEnd < 0)
            return;
        // Splitting on \n leaves a \r on each line, removed by the trims below.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        Request request{requestLine.value(0), requestLine.value(1), {}, {}};
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            // Matched case-insensitively; without the header the body length stays 0.
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                length = value.toLongLong();
            request.headers.append({name, value});
        }
        // Example: headers ending at offset 100 with a length of 20 need 124 bytes in the buffer;
        // with fewer, it waits for more data.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        // Drops the handled request so a following one on the same connection starts at the buffer
        // front.
        buffer.remove(0, headerEnd + 4 + length);
        handle(socket, request);
    }

    void handle(QTcpSocket* socket, const Request& request) {
        // Only PUTs to a Push object with a body other than "{}" count and draw a fault.
        const bool counted =
            request.method == "PUT" && request.path.contains("/classes/Push/") && request.body != "{}";
        const Fault fault = counted && !m_script.isEmpty() ? m_script.takeFirst() : Fault::Pass;
        if (fault == Fault::Down) {
            // Aborting before forwarding means the backend never sees the request.
            socket->abort();
            return;
        }
        if (fault == Fault::BrokenBody) {
            answer(socket, 200, QByteArrayLiteral("<html>Bad gateway</html>"));
            return;
        }
        // Keeps the backend's scheme, host and port and takes path and query from the request
        // target, split at the first '?'.
        QUrl target = m_backend;
        target.setPath(QString::fromUtf8(request.path).section(QLatin1Char('?'), 0, 0));
        target.setQuery(QString::fromUtf8(request.path).section(QLatin1Char('?'), 1));
        QNetworkRequest forwarded(target);
        for (const auto& [name, value] : request.headers) {
            // Host and Connection are left out; the network manager sets its own for the backend.
            if (name.compare("Host", Qt::CaseInsensitive) != 0 &&
                name.compare("Connection", Qt::CaseInsensitive) != 0)
                forwarded.setRawHeader(name, value);
        }
        QNetworkReply* reply = m_network.sendCustomRequest(forwarded, request.method, request.body);
        // The client may disconnect before the backend answers, and the handler then drops the
        // reply.
        QPointer<QTcpSocket> client(socket);
        connect(reply, &QNetworkReply::finished, this, [this, reply, client, fault] {
            reply->deleteLater();
            if (!client)
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            QByteArray body = reply->readAll();
            switch (fault) {
            case Fault::Lost:
                client->abort();
                return;
            case Fault::Slow:
                // The timer uses the client as its context, so it does not fire if the socket is
                // deleted first.
                QTimer::singleShot(m_slowMs, client,
                                   [client, status, body] { answer(client, status, body); });
                return;
            default:
                answer(client, status, body);
            }
        });
    }

    // Writes a whole HTTP/1.1 response at once, always labelled JSON, with a Content-Length so the
    // client can tell where it ends; a BrokenBody answer therefore claims JSON while sending HTML.
    static void answer(QTcpSocket* client, int status, const QByteArray& body) {
        client->write(QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(status) +
                      QByteArrayLiteral(" X\r\nContent-Type: application/json\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + QByteArrayLiteral("\r\n\r\n") + body);
    }

    QUrl m_backend;
    int m_slowMs;
    QTcpServer m_server;
    QNetworkAccessManager m_network;
    // Partial request bytes for each open connection.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<Fault> m_script;
};
