/*
 * Reports the network as NotReachable, ReachableViaWWAN or ReachableViaWiFi from Qt's network
 * information, and KORVO_OFFLINE=1 forces NotReachable. After startNotifier(), each change of
 * reachability or transport medium is compared with the last status. Only a real change is posted
 * as kReachabilityChangedNotification, with this object attached.
 */
#include "platform/core/Reachability.h"

#include "platform/core/NotificationCenter.h"

#include <QNetworkInformation>

namespace {

bool forcedOffline() {
    return qEnvironmentVariableIntValue("KORVO_OFFLINE") == 1;
}

// The platform's network information, or null when this system has no backend for it.
QNetworkInformation* networkInformation() {
    // The backend load is tried once per process on first use; the result is kept, so a failed
    // load is never retried.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace

Reachability* Reachability::reachabilityForInternetConnection(QObject* parent) {
    return new Reachability(parent);
}

Reachability::Reachability(QObject* parent)
    : QObject(parent) {
    m_lastStatus = currentReachabilityStatus();
}

Reachability::NetworkStatus Reachability::currentReachabilityStatus() const {
    if (forcedOffline())
        return NotReachable;
    const QNetworkInformation* information = networkInformation();
    // Without a backend, the network is taken to be reachable over WiFi.
    if (!information)
        return ReachableViaWiFi;
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
        return NotReachable;
    case QNetworkInformation::Reachability::Unknown: // the backend cannot tell: try the network
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        break;
    }
    // Every medium other than cellular, unknown included, counts as WiFi.
    return information->transportMedium() == QNetworkInformation::TransportMedium::Cellular
               ? ReachableViaWWAN
               : ReachableViaWiFi;
}

bool Reachability::startNotifier() {
    if (m_notifying)
        return true;
    m_notifying = true;
    // Refreshed here so the first comparison starts from the current state; a change made before
    // starting is never posted.
    m_lastStatus = currentReachabilityStatus();
    // Forced offline nothing can change: the platform's backend is not even loaded.
    if (forcedOffline())
        return true;
    if (QNetworkInformation* information = networkInformation()) {
        connect(information, &QNetworkInformation::reachabilityChanged, this,
                &Reachability::onReachabilityChanged);
        connect(information, &QNetworkInformation::transportMediumChanged, this,
                &Reachability::onReachabilityChanged);
    }
    return true;
}

void Reachability::stopNotifier() {
    if (!m_notifying)
        return;
    m_notifying = false;
    // This drops every connection from the information object to this one, so both signals go in
    // one call.
    if (QNetworkInformation* information = networkInformation())
        information->disconnect(this);
}

void Reachability::onReachabilityChanged() {
    const NetworkStatus status = currentReachabilityStatus();
    // For example, moving from Ethernet to WiFi gives ReachableViaWiFi both times, so nothing is
    // posted.
    if (status == m_lastStatus)
        return;
    m_lastStatus = status;
    NotificationCenter::defaultCenter().postNotification(kReachabilityChangedNotification,
                                                         QVariant::fromValue<QObject*>(this));
}
