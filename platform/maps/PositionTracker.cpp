/*
 * Follows the device position through a source made by the shared location services, as far as the
 * authorization status allows. start defers the first attempt to the event loop, follow creates
 * and connects the source or reports why it cannot, and dropSource disconnects and retires it. The
 * shared status-change signal resumes following while started: a denial drops the source and
 * reports failure, and a grant creates one. Every deferred or signalled path checks m_started, so
 * stop silences them all.
 */
#include "platform/maps/PositionTracker.h"

#include <QGeoPositionInfoSource>
#include <QTimer>

PositionTracker::PositionTracker(QObject* parent)
    : QObject(parent) {
    connect(&LocationServices::shared(), &LocationServices::authorizationStatusChanged, this,
            [this](AuthorizationStatus status) {
                // A stopped tracker ignores status changes, so a later answer does not undo stop.
                if (!m_started)
                    return;
                if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted)
                    dropSource();
                // After a denial this runs follow, which emits the denied failure; after a grant
                // it creates the source that NotDetermined held back.
                if (!m_source)
                    follow();
            });
}

PositionTracker::~PositionTracker() = default;

void PositionTracker::start() {
    if (m_started)
        return;
    m_started = true;
    // As on the phone, the answer never arrives inside the call that asked for it.
    QTimer::singleShot(0, this, [this] {
        // Checked again because stop, or a status change that already created a source, may come
        // before the timer fires.
        if (m_started && !m_source)
            follow();
    });
}

void PositionTracker::stop() {
    m_started = false;
    dropSource();
}

// Later, not at once: the source may be the one whose signal is being handled.
void PositionTracker::dropSource() {
    if (!m_source)
        return;
    // Disconnected first, so a source awaiting deletion emits nothing more to this tracker.
    m_source->disconnect(this);
    m_source->stopUpdates();
    m_source->deleteLater();
    m_source = nullptr;
}

void PositionTracker::follow() {
    switch (LocationServices::shared().authorizationStatus()) {
    case AuthorizationStatus::NotDetermined:
        return; // until the person answers
    case AuthorizationStatus::Denied:
    case AuthorizationStatus::Restricted:
        return fail(LocationErrorDenied, QStringLiteral("Location access is denied"));
    default:
        break;
    }
    m_source = LocationServices::shared().createPositionSource(this);
    if (!m_source)
        return fail(LocationErrorLocationUnknown, QStringLiteral("No position source is available"));
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& info) {
        emit positionUpdated({info.coordinate().latitude(), info.coordinate().longitude()});
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                if (error == QGeoPositionInfoSource::AccessError) {
                    // A refusal by the system is the person's answer: every tracker learns it (this one too).
                    dropSource();
                    LocationServices& services = LocationServices::shared();
                    // The status is already Denied, so follow emits the denied failure directly.
                    if (services.authorizationStatus() == AuthorizationStatus::Denied)
                        return follow();
                    return services.setAuthorizationStatus(AuthorizationStatus::Denied);
                }
                // NoError carries no failure and is ignored.
                if (error != QGeoPositionInfoSource::NoError)
                    fail(LocationErrorLocationUnknown,
                         QStringLiteral("The position source failed (%1)").arg(int(error)));
            });
    m_source->startUpdates();
}

void PositionTracker::fail(int code, const QString& description) {
    emit failed({LocationErrorDomain, code, description});
}
