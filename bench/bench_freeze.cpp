// No answer freezes the window. A loopback server on a thread of its own sends answers of every size the
// client accepts, and some it refuses; the main thread, which receives, parses, stores and announces them
// as the app does, is watched by a 1 ms timer. Printed per answer: the longest pause of the main thread,
// its budget (100 ms up to 1 MB, 1 s up to the 10 MB cap) and the pause relative to the pause for an empty
// list measured in the same run.
#include "bench/BenchSupport.h"
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

// Answers every request with the body set last, whatever was asked.
class AnswerServer : public QTcpServer {
public:
    void setBody(const QByteArray& body) {
        QMutexLocker lock(&m_mutex);
        m_body = body;
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            m_request += socket->readAll();
            const qsizetype headerEnd = m_request.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const qsizetype lengthAt = m_request.toLower().indexOf("content-length:");
            const qsizetype length =
                lengthAt < 0
                    ? 0
                    : m_request.mid(lengthAt + 15, m_request.indexOf("\r\n", lengthAt) - lengthAt - 15)
                          .trimmed()
                          .toLongLong();
            if (m_request.size() < headerEnd + 4 + length)
                return;
            m_request.clear();
            QMutexLocker lock(&m_mutex);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nConnection: close\r\n"
                          "Content-Length: " +
                          QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QMutex m_mutex;
    QByteArray m_body;
    QByteArray m_request;
};

QByteArray attributesAnswer(int attributes) {
    QString element = QStringLiteral("<Coupons xmlns=\"\"><Coupon Id=\"1\"");
    for (int i = 0; i < attributes; ++i)
        element += QStringLiteral(" a%1=\"v\"").arg(i);
    return Bench::soapAnswer(QStringLiteral("GetOffers"), element + QStringLiteral("/></Coupons>"));
}

// The longest stretch in which the main thread did not come back to its event loop, from the request
// until the answer is handled and the coupons have asked for their pictures.
double longestPauseMs(AnswerServer& server, const QByteArray& body) {
    Bench::FreshHome home;
    server.setBody(body);
    RedireServer& client = RedireServer::sharedServer();

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    watch.start();
    client.requestDataOfType(RequestTypeGetOffers);
    QEventLoop loop;
    QTimer settle;
    settle.setInterval(300);
    QObject::connect(&settle, &QTimer::timeout, &loop, [&] {
        if (client.connectionsInFlight() == 0)
            loop.quit();
    });
    settle.start();
    lastTick = clock.nsecsElapsed();
    loop.exec();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    DebugLog::Capture quiet;

    QThread serverThread;
    AnswerServer server;
    server.listen(QHostAddress::LocalHost, 0);
    server.moveToThread(&serverThread);
    serverThread.start();
    Configuration configuration = Configuration::current();
    configuration.soapEndpoint =
        QUrl(QStringLiteral("http://127.0.0.1:%1/Feed5/Korvo.asmx").arg(server.serverPort()));
    Configuration::setCurrent(configuration);

    struct Case {
        const char* name;
        QByteArray body;
    };
    const QList<Case> cases = {
        {"30 000 attributes in one element", attributesAnswer(30000)},
        {"1 600 coupons", Bench::couponListAnswer(QStringLiteral("GetOffers"), 1600)},
        {"1 MB of coupons", Bench::couponListAnswer(QStringLiteral("GetOffers"), 3900)},
        {"10 MB of coupons", Bench::couponListAnswer(QStringLiteral("GetOffers"), 39500)},
        {"12 MB of coupons (refused)", Bench::couponListAnswer(QStringLiteral("GetOffers"), 48000)},
    };
    const double baseline = longestPauseMs(server, Bench::couponListAnswer(QStringLiteral("GetOffers"), 0));
    std::printf("%-30s %10s %14s %10s %12s\n", "answer", "bytes", "longest pause", "budget", "vs empty");
    std::printf("%-30s %10d %11.1f ms %10s %11.1fx\n", "empty list (baseline)", 0, baseline, "", 1.0);
    int overBudget = 0;
    for (const Case& entry : cases) {
        const double pause = longestPauseMs(server, entry.body);
        const double budget = entry.body.size() <= 1024 * 1024 ? 100 : 1000;
        overBudget += pause > budget ? 1 : 0;
        std::printf("%-30s %10lld %11.1f ms %7.0f ms %11.1fx\n", entry.name, qlonglong(entry.body.size()),
                    pause, budget, pause / baseline);
    }
    serverThread.quit();
    serverThread.wait();
    return overBudget == 0 ? 0 : 1;
}
