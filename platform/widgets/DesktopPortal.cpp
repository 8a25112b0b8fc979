/*
 * Asks the session bus whether the portal service is running or can be started on request; with no
 * bus connected there is no portal.
 */
#include "platform/widgets/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace DesktopPortal {

bool isOffered() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* daemon = bus.interface();
    // A registered name means the portal runs now, and an activatable one means the bus would
    // start it when called.
    return daemon->isServiceRegistered(service).value() ||
           daemon->activatableServiceNames().value().contains(service);
}

} // namespace DesktopPortal
