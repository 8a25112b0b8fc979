#pragma once

#include "platform/core/Error.h"
#include "platform/core/LocationCoordinate.h"
#include "platform/maps/LocationServices.h"

#include <QObject>
#include <QPointer>

class QGeoPositionInfoSource;

inline const QString LocationErrorDomain = QStringLiteral("kCLErrorDomain");
enum LocationErrorCode { LocationErrorLocationUnknown = 0, LocationErrorDenied = 1 };

// Follows the device's position while started, as far as the person allows: positions and failures come
// as signals, always after the call that started the tracking. Without access (or once a source refuses
// it) it fails with the denied code; while the person has not decided it waits for the answer.
class PositionTracker : public QObject {
    Q_OBJECT
public:
    explicit PositionTracker(QObject* parent = nullptr);
    ~PositionTracker() override;

    void start();
    void stop();
    bool isStarted() const { return m_started; }

signals:
    void positionUpdated(const LocationCoordinate& coordinate);
    void failed(const Error& error);

private:
    void follow();
    void dropSource();
    void fail(int code, const QString& description);

    bool m_started = false;
    QPointer<QGeoPositionInfoSource> m_source;
};
