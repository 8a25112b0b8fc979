#pragma once

#include "platform/core/LocationCoordinate.h"

class QWidget;

// What screens may ask of the shared application's delegate. The start-up layer implements it and hands it
// to the application object; screens reach it there, so they never depend on the start-up code itself.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // Non-zero while the internet connection is up.
    virtual int connectionStatus() const = 0;
    // The last position the device reported in this run (0, 0 before any).
    virtual LocationCoordinate currentLocation() const = 0;
    virtual void setCurrentLocation(const LocationCoordinate& location) = 0;
    // The one offline banner of the app, laid over the given screen's view.
    virtual void showOfflineWarningInView(QWidget* view) = 0;
    virtual void removeOfflineWarning() = 0;
    // Starts the older social network's login; its outcome arrives as a session notification.
    virtual void facebookAuthorize() = 0;
};
