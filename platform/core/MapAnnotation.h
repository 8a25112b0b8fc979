#pragma once

#include "platform/core/LocationCoordinate.h"

#include <QString>

// Anything a map can show at a place: its coordinate, and the title and subtitle of its callout.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual LocationCoordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
    virtual QString subtitle() const { return {}; }
};
