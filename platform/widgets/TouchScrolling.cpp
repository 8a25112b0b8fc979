#include "platform/widgets/TouchScrolling.h"

#include <QAbstractScrollArea>
#include <QScroller>

void TouchScrolling::enable(QAbstractScrollArea* area) {
    QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
    QScrollerProperties properties = QScroller::scroller(area->viewport())->scrollerProperties();
    // Texts and lists here are as wide as the screen: a sideways flick must not shake them.
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
    QScroller::scroller(area->viewport())->setScrollerProperties(properties);
}

void TouchScrolling::enableWithin(QWidget* view) {
    const QList<QAbstractScrollArea*> areas = view->findChildren<QAbstractScrollArea*>();
    for (QAbstractScrollArea* area : areas)
        enable(area);
}
