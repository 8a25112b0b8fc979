/*
 * Draws a twelve-spoke wheel whose darkest spoke advances one step per timer tick, a full turn a
 * second. Starting shows the widget; stopping and the hides-when-stopped setting decide whether it
 * stays on screen.
 */
#include "platform/widgets/ActivityIndicator.h"

#include <QPainter>

namespace {

constexpr int kSpokes = 12;

} // namespace

ActivityIndicator::ActivityIndicator(QWidget* parent)
    : QWidget(parent) {
    resize(20, 20);
    m_timer.setInterval(1000 / kSpokes); // one turn a second
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Wraps from 11 back to 0.
        m_step = (m_step + 1) % kSpokes;
        update();
    });
    // A new indicator is stopped, so it starts hidden unless told otherwise.
    setVisible(!m_hidesWhenStopped);
}

void ActivityIndicator::startAnimating() {
    m_timer.start();
    show();
}

void ActivityIndicator::stopAnimating() {
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    // While turning the widget stays shown; the setting only takes effect now if stopped.
    if (!isAnimating())
        setVisible(!hides);
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    QPen pen(QColor(0x8e, 0x8e, 0x93));
    pen.setWidthF(side / 10);
    pen.setCapStyle(Qt::RoundCap);
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        // The spoke at the current step is the darkest; those behind it fade.
        const int age = (m_step - spoke + kSpokes) % kSpokes;
        QColor color = pen.color();
        color.setAlphaF(1.0 - 0.75 * age / kSpokes);
        pen.setColor(color);
        painter.setPen(pen);
        painter.save();
        painter.rotate(360.0 * spoke / kSpokes);
        // Each spoke runs from a quarter of the side out to near the edge, shortened by the pen
        // width so the round cap stays inside.
        painter.drawLine(QPointF(0, -side / 4), QPointF(0, -side / 2 + pen.widthF()));
        painter.restore();
    }
}
