#pragma once

#include <QObject>

class QGeoPositionInfoSource;

// Whether the person lets the app use the device's position (the phone's values).
enum class AuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,
    AuthorizedWhenInUse = 4
};

// The device's location services, shared by every location manager and map: the person's answer about
// access, which starts as the configuration says, and the source of positions.
class LocationServices : public QObject {
    Q_OBJECT
public:
    static LocationServices& shared();

    AuthorizationStatus authorizationStatus() const { return m_status; }
    // The person's answer (or a source that refused access); announced to every manager.
    void setAuthorizationStatus(AuthorizationStatus status);

    // A new source of positions, in this order: the configured fixed position, the configured NMEA file
    // replayed, the desktop's default source. Null when there is none.
    QGeoPositionInfoSource* createPositionSource(QObject* parent) const;

signals:
    void authorizationStatusChanged(AuthorizationStatus status);

private:
    LocationServices();

    AuthorizationStatus m_status;
};
