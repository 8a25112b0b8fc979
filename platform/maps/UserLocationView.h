#pragma once

#include "platform/maps/AnnotationView.h"

// The map's standard marker of the device's position: a blue dot in a white ring.
class UserLocationView : public AnnotationView {
    Q_OBJECT
public:
    explicit UserLocationView(std::shared_ptr<MapAnnotation> annotation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
