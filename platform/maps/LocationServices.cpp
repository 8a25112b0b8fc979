/*
 * Holds the app-wide access answer and builds sources of positions. The first answer comes from
 * the configuration. createPositionSource tries three sources in turn. First comes a fixed
 * position, written as one NMEA RMC sentence and replayed by Qt's NMEA source. Next comes a
 * configured NMEA file, replayed the same way. Last comes Qt's default source.
 */
#include "platform/maps/LocationServices.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QNmeaPositionInfoSource>

#include <cmath>

namespace {

AuthorizationStatus configuredStatus() {
    const QString configured = Configuration::current().locationAuthorization;
    // Any value other than the two recognised words starts as AuthorizedWhenInUse.
    if (configured == QLatin1String("denied"))
        return AuthorizationStatus::Denied;
    if (configured == QLatin1String("notDetermined"))
        return AuthorizationStatus::NotDetermined;
    return AuthorizationStatus::AuthorizedWhenInUse;
}

// "ddmm.mmmm,N" as NMEA writes a latitude (or "dddmm.mmmm,E" a longitude).
QByteArray nmeaAngle(double degrees, int width, char positive, char negative) {
    const double magnitude = std::abs(degrees);
    // E.g. 48.8566°: whole 48, minutes 0.8566 × 60 ≈ 51.396, written "4851.396000,N". Padding to 9
    // keeps two minute digits, so 5.5 becomes "05.500000"; a longitude pads its degrees to three
    // digits.
    const int whole = int(magnitude);
    const double minutes = (magnitude - whole) * 60;
    return QByteArray::number(whole).rightJustified(width, '0') +
           QByteArray::number(minutes, 'f', 6).rightJustified(9, '0') + ',' +
           (degrees < 0 ? negative : positive);
}

// One RMC sentence placing the device at the coordinate now: the form Qt's NMEA source reads.
QByteArray fixedPositionSentence(double latitude, double longitude) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // 'A' marks the fix valid. Speed and course are zero, and the two magnetic-variation fields
    // after the date are left empty.
    const QByteArray body = "GPRMC," + now.toString(QStringLiteral("HHmmss.zzz")).toLatin1() + ",A," +
                            nmeaAngle(latitude, 2, 'N', 'S') + ',' + nmeaAngle(longitude, 3, 'E', 'W') +
                            ",0.0,0.0," + now.toString(QStringLiteral("ddMMyy")).toLatin1() + ",,";
    // The checksum is the XOR of every character between '$' and '*', written as two upper-case
    // hex digits.
    char checksum = 0;
    for (char c : body)
        checksum ^= c;
    return '$' + body + '*' + QByteArray::number(quint8(checksum), 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}

QGeoPositionInfoSource* replay(QIODevice* device, QObject* parent) {
    // SimulationMode replays the sentences at the pace of their own timestamps.
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
    // The device becomes the source's child, so it is deleted with the source.
    device->setParent(source);
    source->setDevice(device);
    return source;
}

} // namespace

LocationServices::LocationServices()
    : m_status(configuredStatus()) {}

LocationServices& LocationServices::shared() {
    static LocationServices services;
    return services;
}

void LocationServices::setAuthorizationStatus(AuthorizationStatus status) {
    // An unchanged status is not announced, so delegates are not told twice.
    if (status == m_status)
        return;
    m_status = status;
    emit authorizationStatusChanged(status);
}

QGeoPositionInfoSource* LocationServices::createPositionSource(QObject* parent) const {
    const Configuration& configuration = Configuration::current();
    if (configuration.usesFixedLocation) {
        auto* buffer = new QBuffer;
        // The sentence carries the time at which the source was created.
        buffer->setData(fixedPositionSentence(configuration.latitude, configuration.longitude));
        buffer->open(QIODevice::ReadOnly);
        return replay(buffer, parent);
    }
    if (!configuration.nmeaFile.isEmpty()) {
        auto* file = new QFile(configuration.nmeaFile);
        if (!file->open(QIODevice::ReadOnly)) {
            DebugLog::write(QStringLiteral("The NMEA file %1 cannot be read: %2")
                                .arg(configuration.nmeaFile, file->errorString()));
            // No source owns the unopened file, so it is deleted here; the null return means there
            // is no source.
            delete file;
            return nullptr;
        }
        return replay(file, parent);
    }
    // This may itself return null when the desktop has no positioning plugin.
    return QGeoPositionInfoSource::createDefaultSource(parent);
}
