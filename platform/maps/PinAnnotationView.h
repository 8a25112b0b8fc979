#pragma once

#include "platform/maps/AnnotationView.h"

#include <QPointer>

class QVariantAnimation;

// The map's standard pin: a coloured head on a needle whose tip marks the place; it can fall onto the map
// when it is added.
class PinAnnotationView : public AnnotationView {
    Q_OBJECT
public:
    enum class PinColor { Red, Green, Purple };

    PinAnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                      QWidget* parent = nullptr);

    PinColor pinColor() const { return m_pinColor; }
    void setPinColor(PinColor color);
    bool animatesDrop() const { return m_animatesDrop; }
    void setAnimatesDrop(bool animates) { m_animatesDrop = animates; }
    bool isDropping() const;

    QPointF anchorPoint() const override;
    void didAddToMap(bool animated) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PinColor m_pinColor = PinColor::Red;
    bool m_animatesDrop = false;
    QPointer<QVariantAnimation> m_drop;
};
