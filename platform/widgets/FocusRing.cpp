#include "platform/widgets/FocusRing.h"

#include "platform/widgets/KeyboardLayer.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace {
constexpr int ringWidth = 3;
constexpr int followMs = 50;
const QColor ringColour(0x00, 0x5f, 0xcc); // dark blue: at least 3:1 against the white, grey and red faces
} // namespace

FocusRing::FocusRing(QWidget* window)
    : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_follow.setInterval(followMs);
    connect(&m_follow, &QTimer::timeout, this, &FocusRing::follow);
}

void FocusRing::install(QWidget* window) {
    qApp->installEventFilter(new FocusRing(window));
}

// Every object's every event passes here, Qt Quick's inside the web engine among them, whose types the
// undefined-behaviour sanitizer cannot look up: asking any of them whether it is a widget reads to it as a
// call on an object of unknown type, though it is a QObject like every other.
__attribute__((no_sanitize("vptr"))) bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // The style is told of focus changes too; only the widget's own event says where the focus went.
    auto* widget = event->type() == QEvent::FocusIn && watched->isWidgetType()
                       ? static_cast<QWidget*>(watched)
                       : nullptr;
    if (widget) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
        m_target = byKeyboard && parentWidget()->isAncestorOf(widget) ? widget : nullptr;
        follow();
    } else if (event->type() == QEvent::FocusOut && watched == m_target) {
        m_target = nullptr;
        follow();
    }
    return QWidget::eventFilter(watched, event);
}

// A screen presented over the focused control hides it; the ring would be drawn on top of that screen. Within
// the layer on top, a neighbour overlapping the control (a pin among pins) leaves it in sight.
bool FocusRing::targetIsCovered() const {
    const QWidget* top = KeyboardLayer::top(parentWidget());
    if (KeyboardLayer::contains(top, m_target))
        return false;
    const QPoint centre = m_target->mapTo(parentWidget(), m_target->rect().center());
    return QRect(top->mapTo(parentWidget(), QPoint(0, 0)), top->size()).contains(centre);
}

void FocusRing::follow() {
    if (!m_target || !m_target->isVisible()) {
        m_follow.stop();
        hide();
        return;
    }
    m_follow.start(); // the covering screen may go again, or the control move
    if (targetIsCovered()) {
        hide();
        return;
    }
    const QRect around = QRect(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size())
                             .adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth);
    setGeometry(around);
    show();
    raise();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ringColour, ringWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = ringWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
}
