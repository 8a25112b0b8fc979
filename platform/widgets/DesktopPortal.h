#pragma once

#include <QString>

// The desktop portal (xdg-desktop-portal): where a session offers it, the desktop's own way for an app to
// hand over an address or show a notification, with the desktop's choice of program and its own permissions.
namespace DesktopPortal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");

// Whether the session bus has the portal running or can start it. Asks only the bus itself, which answers at
// once; the portal is not started by the question.
bool isOffered();

} // namespace DesktopPortal
