/*
 * Draws a pin as a grey needle under a shaded round head. When the map adds it with animation and
 * drops are enabled, it runs a bouncing offset animation that ends at its place. The view owns
 * that animation, which deletes itself when it stops. A guarded pointer tracks it, so isDropping
 * and a later add see when it is gone.
 */
#include "platform/maps/PinAnnotationView.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVariantAnimation>

namespace {

constexpr QSize pinSize(20, 38);
constexpr qreal headRadius = 8;

QColor colorOf(PinAnnotationView::PinColor color) {
    switch (color) {
    case PinAnnotationView::PinColor::Green:
        return QColor(40, 180, 60);
    case PinAnnotationView::PinColor::Purple:
        return QColor(150, 70, 200);
    default:
        return QColor(220, 30, 30);
    }
}

} // namespace

PinAnnotationView::PinAnnotationView(std::shared_ptr<MapAnnotation> annotation,
                                     const QString& reuseIdentifier, QWidget* parent)
    : AnnotationView(std::move(annotation), reuseIdentifier, parent) {
    resize(pinSize);
}

void PinAnnotationView::setPinColor(PinColor color) {
    m_pinColor = color;
    update();
}

bool PinAnnotationView::isDropping() const {
    // The guarded pointer turns null once the finished animation deletes itself, so a stopped drop
    // reads as not dropping.
    return m_drop && m_drop->state() == QAbstractAnimation::Running;
}

QPointF PinAnnotationView::anchorPoint() const {
    return {width() / 2.0, qreal(height())};
}

void PinAnnotationView::didAddToMap(bool animated) {
    // Ends any drop still running before a new one starts; the pointer is null if there is none,
    // and deleting null does nothing.
    delete m_drop;
    if (!animated || !m_animatesDrop)
        return setDropOffset(0);
    // From just above the map's top edge down to the place, with a small bounce at the end.
    auto* drop = new QVariantAnimation(this);
    // Example: for a pin at y 100 the start offset is 138, its distance from the top plus its
    // 38-pixel height.
    drop->setStartValue(qreal(pos().y() + height()));
    drop->setEndValue(qreal(0));
    drop->setDuration(400);
    drop->setEasingCurve(QEasingCurve::OutBounce);
    connect(drop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setDropOffset(value.toReal()); });
    m_drop = drop;
    // Applied before start so the first paint already uses the lifted offset rather than the final
    // one.
    setDropOffset(drop->startValue().toReal());
    drop->start(QAbstractAnimation::DeleteWhenStopped);
}

void PinAnnotationView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal centerX = width() / 2.0;
    painter.setPen(QPen(QColor(90, 90, 90), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(centerX, headRadius * 2), QPointF(centerX, height() - 1));
    const QPointF head(centerX, headRadius + 1);
    QRadialGradient shine(head - QPointF(3, 3), headRadius * 1.6);
    const QColor color = colorOf(m_pinColor);
    shine.setColorAt(0, color.lighter(170));
    shine.setColorAt(1, color.darker(130));
    painter.setPen(QPen(color.darker(170), 1));
    painter.setBrush(shine);
    painter.drawEllipse(head, headRadius, headRadius);
}
