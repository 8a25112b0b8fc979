#pragma once

#include "platform/core/WeakDelegate.h"
#include "platform/maps/PositionTracker.h"

#include <QObject>

class LocationManager;

class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager* manager,
                                                   const LocationCoordinate& location) {
        Q_UNUSED(manager);
        Q_UNUSED(location);
    }
    // Code 1 (LocationErrorDenied) when the person does not allow access.
    virtual void locationManagerDidFailWithError(LocationManager* manager, const Error& error) {
        Q_UNUSED(manager);
        Q_UNUSED(error);
    }
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager* manager,
                                                             AuthorizationStatus status) {
        Q_UNUSED(manager);
        Q_UNUSED(status);
    }
};

// The phone's location manager: asks the person for access, follows the position while updating, and tells
// its delegate of positions, failures and changes of the person's answer.
class LocationManager : public QObject {
    Q_OBJECT
public:
    explicit LocationManager(QObject* parent = nullptr);
    ~LocationManager() override;

    static AuthorizationStatus authorizationStatus();
    // The access-denied alert ("location.accessDenied.title", "location.accessDenied.message", "ok"),
    // shown when, and only when, the person has denied access.
    static void showDisabledError();

    LocationManagerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(LocationManagerDelegate* delegate) { m_delegate = delegate; }

    // While the person has not decided: asks whether the app may use the position while it is in use.
    void requestWhenInUseAuthorization();
    // After a refusal: asks the same question once more. A desktop has no settings page where the answer
    // could be changed, so the app's own question is the place to change it.
    void requestAuthorizationAgain();
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdatingLocation() const { return m_tracker.isStarted(); }
    // The last position reported, (0, 0) before any.
    LocationCoordinate location() const { return m_location; }

private:
    WeakDelegate<LocationManagerDelegate> m_delegate;
    PositionTracker m_tracker;
    LocationCoordinate m_location;
};
