/*
 * Records analytics session starts: one when startSession runs, and another on return to the
 * foreground after at least SessionContinueSeconds in the background. The constructor subscribes
 * to background and foreground notifications. The background one stamps the time, and the
 * foreground one compares against that stamp. The destructor unsubscribes because both callbacks
 * capture this. Until startSession runs, foreground returns record nothing. Without a configured
 * endpoint no outbox exists, so recordSession only logs.
 */
#include "app/AnalyticsClient.h"

#include "app/AnalyticsSender.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Paths.h"
#include "platform/widgets/Application.h"
#include "push/Outbox.h"

#include <QDir>
#include <QJsonObject>
#include <QLocale>
#include <QSysInfo>

namespace {

const QString kFileName = QStringLiteral("AnalyticsOutbox.json");

} // namespace

AnalyticsClient::AnalyticsClient(QObject* parent, Clock clock)
    : QObject(parent)
    , m_clock(std::move(clock)) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, ApplicationDidEnterBackgroundNotification,
                       [this](const Notification&) { m_backgroundSince = now(); });
    center.addObserver(this, ApplicationWillEnterForegroundNotification,
                       [this](const Notification&) { returnedToForeground(); });
}

AnalyticsClient::~AnalyticsClient() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void AnalyticsClient::startSession(const QString& applicationKey) {
    m_applicationKey = applicationKey;
    m_started = true;
    // m_started is already set, so later foreground returns still reach recordSession, which then
    // only logs the key.
    if (AnalyticsSender::endpoint().isEmpty()) {
        DebugLog::write(QStringLiteral("Analytics: no endpoint is configured; sessions are not sent"));
        return;
    }
    // Opened only now, so that what an earlier run left goes out with this run's configuration.
    m_outbox = std::make_unique<Outbox>(QDir(Paths::documentsDirectory()).filePath(kFileName),
                                        QStringLiteral("Analytics outbox"), AnalyticsSender::send,
                                        AnalyticsSender::describe);
    recordSession();
}

int AnalyticsClient::waitingSessions() const {
    return m_outbox ? m_outbox->count() : 0;
}

QDateTime AnalyticsClient::now() const {
    // An injected clock replaces the system's UTC time, so the half-hour comparison can run on any
    // given times.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void AnalyticsClient::recordSession() {
    DebugLog::write(QStringLiteral("Analytics: session started with key %1").arg(m_applicationKey));
    if (!m_outbox)
        return;
    // KORVO_VERSION is a compile-time macro, so the version sent is fixed per build.
    const QJsonObject dimensions{{QStringLiteral("appVersion"), QStringLiteral(KORVO_VERSION)},
                                 {QStringLiteral("system"), QSysInfo::prettyProductName()},
                                 {QStringLiteral("locale"), QLocale::system().name()}};
    // The time goes as a Date object holding an ISO string with milliseconds, the same "iso" field
    // AnalyticsSender::describe reads for log lines.
    m_outbox->add(AnalyticsSender::event(
                      QStringLiteral("AppOpened"),
                      {{QStringLiteral("at"),
                        QJsonObject{{QStringLiteral("__type"), QStringLiteral("Date")},
                                    {QStringLiteral("iso"), now().toUTC().toString(Qt::ISODateWithMs)}}},
                       {QStringLiteral("analyticsKey"), m_applicationKey},
                       {QStringLiteral("installationId"), Device::identifier()},
                       {QStringLiteral("dimensions"), dimensions}}),
                  {});
}

void AnalyticsClient::returnedToForeground() {
    // exchange clears the stamp, so a second foreground notification without a new background one
    // records nothing. Backgrounded at t and back at t+1800 s gives 1800 >= 1800 and a new
    // session, while t+1799 s does not.
    const QDateTime since = std::exchange(m_backgroundSince, {});
    if (m_started && !m_backgroundSessions && since.isValid() &&
        since.secsTo(now()) >= SessionContinueSeconds)
        recordSession();
}
