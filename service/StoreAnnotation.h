/*
 * A value type for one store shown on the map, with plain fields reached through getters and
 * setters. It overrides title, subtitle and coordinate from MapAnnotation, returning the name, the
 * address and the stored coordinate. Q_DECLARE_METATYPE lets it be carried in a QVariant.
 */
#pragma once

#include "platform/core/MapAnnotation.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One store as a map pin: its title is the name, its subtitle the address.
class StoreAnnotation : public MapAnnotation {
public:
    // Starts with empty texts, no wash, a rating of 0 and a default coordinate.
    StoreAnnotation() = default;
    // From the attributes of one store element of the store-location answer.
    explicit StoreAnnotation(const QVariantMap& store);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    bool isWashAvailable() const { return m_washAvailable; }
    void setWashAvailable(bool available) { m_washAvailable = available; }
    // Stays at its default when the "location" attribute is not exactly two comma-separated parts.
    LocationCoordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(const LocationCoordinate& coordinate) { m_coordinate = coordinate; }
    // The attribute constructor never sets the rating, so it stays 0 until setStoreRating is
    // called.
    float storeRating() const { return m_storeRating; }
    void setStoreRating(float rating) { m_storeRating = rating; }

    QString title() const override { return m_name; }
    QString subtitle() const override { return m_address; }

private:
    QString m_name;
    QString m_phone;
    QString m_address;
    bool m_washAvailable = false;
    LocationCoordinate m_coordinate;
    float m_storeRating = 0;
};

Q_DECLARE_METATYPE(StoreAnnotation)
