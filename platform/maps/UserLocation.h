#pragma once

#include "platform/core/MapAnnotation.h"

// The device's own position on a map that shows it: (0, 0) until the first fix.
class UserLocation : public MapAnnotation {
public:
    LocationCoordinate coordinate() const override { return m_location; }
    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    LocationCoordinate location() const { return m_location; }
    void setLocation(const LocationCoordinate& location) { m_location = location; }
    bool isUpdating() const { return m_updating; }
    void setUpdating(bool updating) { m_updating = updating; }

private:
    LocationCoordinate m_location;
    QString m_title;
    bool m_updating = false;
};
