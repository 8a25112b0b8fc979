/*
 * Draws a bar of equal-width cells, one per TabBarItem, and turns clicks and the Left and Right
 * keys into a choice through choose. choose selects the item, emits itemChosen and then tells the
 * weakly held delegate. After setItems the bar owns its items and repaints whenever a title
 * changes. m_selected indexes m_items and is -1 when the bar is empty; every read goes through
 * QList::value, so an index outside the list yields null.
 */
#include "platform/widgets/TabBar.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The phone's own tint before it became white.
const QColor defaultTint(0x3d, 0x9b, 0xe9);
const QColor titleColor(0x9a, 0x9a, 0x9a);
constexpr int titleHeight = 14;
} // namespace

void TabBarItem::setTitle(const QString& title) {
    m_title = title;
    emit changed();
}

TabBar::TabBar(QWidget* parent)
    : QWidget(parent)
    , m_tintColor(defaultTint) {
    setObjectName(QStringLiteral("TabBar"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void TabBar::setItems(const QList<TabBarItem*>& items) {
    qDeleteAll(m_items);
    m_items = items;
    for (TabBarItem* item : std::as_const(m_items)) {
        item->setParent(this);
        connect(item, &TabBarItem::changed, this, qOverload<>(&QWidget::update));
    }
    // A new list starts with its first item selected.
    m_selected = m_items.isEmpty() ? -1 : 0;
    update();
}

void TabBar::setSelectedItem(TabBarItem* item) {
    const int index = int(m_items.indexOf(item));
    // An item not in the bar, null included, is ignored.
    if (index >= 0 && index != m_selected) {
        m_selected = index;
        update();
    }
}

void TabBar::setTintColor(const QColor& color) {
    m_tintColor = color;
    update();
}

void TabBar::choose(int index) {
    // value returns null past either end, so the arrow keys stop at the first and last item.
    TabBarItem* item = m_items.value(index);
    if (!item)
        return;
    // Choosing the selected item again still emits the signal and still tells the delegate.
    setSelectedItem(item);
    emit itemChosen(item);
    if (TabBarDelegate* delegate = m_delegate.get())
        delegate->tabBarDidSelectItem(this, item);
}

// Taken here also when it lands on a picture laid over the bar, so that the release comes here too.
void TabBar::mousePressEvent(QMouseEvent* event) {
    // Accepting only the left button's press makes the release of that press come to this widget.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_items.isEmpty() ||
        !rect().contains(event->position().toPoint()))
        return;
    // Example: on a 320-wide bar with 4 items, x = 250 maps to 250 × 4 / 320 = 3.125, which is
    // item 3. The contains check keeps x below the width, so the index stays below the item count,
    // and qMax guards against a zero width.
    choose(int(event->position().x() * m_items.size() / qMax(1, width())));
}

void TabBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        choose(m_selected - 1);
        break;
    case Qt::Key_Right:
        choose(m_selected + 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(0x3a, 0x3a, 0x3a));
    background.setColorAt(0.5, QColor(0x1e, 0x1e, 0x1e));
    background.setColorAt(1, QColor(0x0a, 0x0a, 0x0a));
    painter.fillRect(rect(), background);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    painter.drawLine(0, 0, width(), 0);
    if (m_items.isEmpty())
        return;

    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const qreal itemWidth = qreal(width()) / m_items.size();
    for (int index = 0; index < m_items.size(); ++index) {
        const QRectF cell(index * itemWidth, 0, itemWidth, height());
        if (index == m_selected) {
            painter.fillRect(cell.adjusted(2, 2, -2, -1), QColor(255, 255, 255, 28));
            painter.setPen(m_tintColor);
        } else {
            painter.setPen(titleColor);
        }
        // Example: in a 49-high cell the title band runs from y 33 to 47, 2 px above the cell's
        // bottom.
        const QRectF titleArea(cell.left(), cell.bottom() - titleHeight - 2, cell.width(), titleHeight);
        painter.drawText(titleArea, Qt::AlignCenter, m_items.at(index)->title());
    }
    // The focus frame is a dotted rectangle drawn in the tint just inside the selected cell.
    if (hasFocus() && m_selected >= 0) {
        painter.setPen(QPen(m_tintColor, 1, Qt::DotLine));
        painter.drawRect(QRectF(m_selected * itemWidth + 1, 1, itemWidth - 3, height() - 3));
    }
}
