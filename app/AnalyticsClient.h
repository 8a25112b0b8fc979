#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Outbox;

// The app's analytics session: one starts at launch and, with background sessions off, another when the
// app comes back from at least half an hour in the background. A session start is written to an outbox in
// the documents directory before anything is sent, and stays there until the analytics endpoint
// (AnalyticsSender) has stored it: offline, or while the endpoint fails, it waits for the connection or
// the next start. It says when, with which key, app version, system, locale and installation; nothing of
// the member.
class AnalyticsClient : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 SessionContinueSeconds = 30 * 60;

    // Without a clock, the system's.
    explicit AnalyticsClient(QObject* parent = nullptr, Clock clock = {});
    ~AnalyticsClient() override;

    void startSession(const QString& applicationKey);
    // On: the session goes on in the background, however long the app stays there.
    void setBackgroundSessionsEnabled(bool enabled) { m_backgroundSessions = enabled; }
    // Session starts not yet stored by the endpoint.
    int waitingSessions() const;

private:
    QDateTime now() const;
    void recordSession();
    void returnedToForeground();

    Clock m_clock;
    QString m_applicationKey;
    std::unique_ptr<Outbox> m_outbox; // none before the first session, or without an endpoint
    bool m_started = false;
    bool m_backgroundSessions = true;
    QDateTime m_backgroundSince;
};
