/*
 * Draws the user-location marker in a 24×24 widget that may show a callout: a faint disc one pixel
 * lower as a shadow, a white disc of radius 10, and a blue disc of radius 7 on top.
 */
#include "platform/maps/UserLocationView.h"

#include <QPainter>

UserLocationView::UserLocationView(std::shared_ptr<MapAnnotation> annotation, QWidget* parent)
    : AnnotationView(std::move(annotation), QStringLiteral("UserLocation"), parent) {
    resize(24, 24);
    setCanShowCallout(true);
}

void UserLocationView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::center() of the 24×24 rect rounds down to (11, 11), and the half-pixel shift puts all
    // three discs at (11.5, 11.5).
    const QPointF center = rect().center() + QPointF(0.5, 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawEllipse(center + QPointF(0, 1), 10, 10);
    painter.setBrush(Qt::white);
    painter.drawEllipse(center, 10, 10);
    painter.setBrush(QColor(20, 120, 250));
    painter.drawEllipse(center, 7, 7);
}
