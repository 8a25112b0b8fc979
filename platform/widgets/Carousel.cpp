/*
 * Shows a row of item widgets from a data source and turns mouse, touch, wheel and key input into
 * a fractional scroll offset counted in items. Every change of offset goes through
 * setScrollOffset. That call loads views for indexes within reach, returns the rest to a reuse
 * pool, repaints and tells the delegate when the current index changes. A drag sets the offset
 * directly and tracks its velocity; release hands that velocity to settle, which drives the one
 * QVariantAnimation to a resting point. Only at rest is the centred widget shown live; every other
 * item is painted from a grab cached in m_pictures, which itemViewChanged drops.
 */
#include "platform/widgets/Carousel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Smaller deltas from touchpads add up in m_wheelRemainder until they make a whole notch.
constexpr int wheelStep = 120; // one notch of a mouse wheel
// Offsets this close to a target or an integer count as arrived, absorbing rounding error left by
// the animation.
constexpr qreal restTolerance = 1e-6;

// Cover-flow geometry, in items and degrees: how far the first side item sits from the centre, how close
// the further ones stack behind it, how much it is turned and how much smaller it looks.
constexpr qreal sideShift = 0.55;
constexpr qreal stackShift = 0.3;
constexpr qreal sideAngle = 50;
constexpr qreal sideShrink = 0.2;

// Walks from the deepest child under the point up through its parents to the carousel, so a label
// inside a button still counts as on the button.
bool isOnButton(QWidget* carousel, const QPointF& position) {
    for (QWidget* widget = carousel->childAt(position.toPoint()); widget && widget != carousel;
         widget = widget->parentWidget()) {
        if (qobject_cast<QAbstractButton*>(widget))
            return true;
    }
    return false;
}

} // namespace

Carousel::Carousel(QWidget* parent)
    : QWidget(parent) {
    // Focus lets arrow keys, Enter and Space reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Without this attribute Qt delivers no touch events to event().
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_scrollAnimation.setEasingCurve(QEasingCurve::OutCubic);
    // Every animation frame goes through setScrollOffset, so loading, painting and index reports
    // behave as during a drag.
    connect(&m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setScrollOffset(value.toReal()); });
    connect(&m_scrollAnimation, &QVariantAnimation::finished, this, [this] {
        // isScrolling is false once the animation has finished, so the centred item can become
        // live again.
        layOutLiveItem();
        update();
    });
}

Carousel::~Carousel() = default;

void Carousel::setDataSource(CarouselDataSource* dataSource) {
    m_dataSource = dataSource;
    // With no data source nothing is reloaded and the loaded views stay as they are.
    if (dataSource)
        reloadData();
}

void Carousel::setDelegate(CarouselDelegate* delegate) {
    m_delegate = delegate;
    update();
}

void Carousel::setType(Type type) {
    m_type = type;
    update();
}

int Carousel::currentItemIndex() const {
    if (m_numberOfItems == 0)
        return -1;
    // lround rounds halves away from zero, so offset 2.5 gives 3; an offset of -0.2 during a
    // bounce clamps to 0.
    return std::clamp(int(std::lround(m_scrollOffset)), 0, m_numberOfItems - 1);
}

bool Carousel::isScrolling() const {
    return m_dragging || m_scrollAnimation.state() == QAbstractAnimation::Running;
}

qreal Carousel::itemWidth() const {
    const qreal fromDelegate = m_delegate ? m_delegate->carouselItemWidth(const_cast<Carousel*>(this)) : 0;
    if (fromDelegate > 0)
        return fromDelegate;
    // With no positive width from the delegate, this is the width of whichever loaded view the
    // hash yields first, or the carousel's own width when none is loaded.
    const QWidget* any = m_itemViews.isEmpty() ? nullptr : *m_itemViews.cbegin();
    return any ? any->width() : width();
}

void Carousel::reloadData() {
    stopScrolling();
    // All loaded views go to the reuse pool and every picture is dropped, since the items behind
    // them may differ after the reload.
    for (QWidget* view : std::as_const(m_itemViews)) {
        view->hide();
        m_reusableViews.append(view);
    }
    m_itemViews.clear();
    m_pictures.clear();
    m_numberOfItems = m_dataSource ? std::max(m_dataSource->numberOfItemsInCarousel(this), 0) : 0;
    // The carousel comes to rest on an item of the new count: offset 7.4 with 5 items becomes 4.
    m_scrollOffset =
        m_numberOfItems == 0 ? 0 : std::clamp<qreal>(std::round(m_scrollOffset), 0, m_numberOfItems - 1);
    loadVisibleItems();
    layOutLiveItem();
    update();
    reportCurrentIndex();
}

void Carousel::scrollToItemAtIndex(int index, bool animated) {
    if (m_numberOfItems == 0)
        return;
    const int target = std::clamp(index, 0, m_numberOfItems - 1);
    if (!animated) {
        stopScrolling();
        setScrollOffset(target);
        // Without an animation its finished signal never fires, so the target is made live here.
        layOutLiveItem();
        return;
    }
    const qreal distance = std::min<qreal>(std::abs(target - m_scrollOffset), 3);
    // Duration grows with distance up to three items: a jump of 2 takes 200+300=500 ms, and any
    // jump of 3 or more takes 650 ms.
    animateScrollTo(target, int(200 + 150 * distance));
}

QList<int> Carousel::indexesForVisibleItems() const {
    QList<int> indexes = m_itemViews.keys();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void Carousel::setScrollOffset(qreal offset) {
    m_scrollOffset = offset;
    loadVisibleItems();
    layOutLiveItem();
    update();
    reportCurrentIndex();
}

void Carousel::animateScrollTo(qreal target, int durationMs) {
    m_scrollAnimation.stop();
    // An animation that is not started never emits finished, so arriving without one must lay out
    // the live item itself.
    if (std::abs(target - m_scrollOffset) < restTolerance) {
        setScrollOffset(target);
        layOutLiveItem();
        return;
    }
    m_scrollAnimation.setStartValue(m_scrollOffset);
    m_scrollAnimation.setEndValue(target);
    m_scrollAnimation.setDuration(durationMs);
    m_scrollAnimation.start();
    // The animation now runs, so this call turns the live item back into a picture for the move.
    layOutLiveItem();
}

void Carousel::stopScrolling() {
    m_scrollAnimation.stop();
    m_dragging = false;
}

// Where momentum would carry the carousel, then there, coming to rest on an item when asked to.
void Carousel::settle(qreal velocity) {
    if (m_numberOfItems == 0)
        return;
    // Example: offset 2.2, velocity 5 items/s and rate 2.5 give 4.2, rounded to 4; the duration is
    // then 3000·1.8/5 = 1080 ms, inside the 150–1200 ms bounds.
    qreal target = m_scrollOffset + velocity / std::max<qreal>(m_decelerationRate, 0.01);
    if (m_stopAtItemBoundary || m_scrollToItemBoundary)
        target = std::round(target);
    target = std::clamp<qreal>(target, 0, m_numberOfItems - 1);
    const qreal distance = std::abs(target - m_scrollOffset);
    // An ease-out curve starts at three times its mean speed: match the flick's speed where there is one.
    const qreal durationMs =
        std::abs(velocity) > 0.1 ? 3000 * distance / std::abs(velocity) : 150 + 250 * distance;
    animateScrollTo(target, int(std::clamp<qreal>(durationMs, 150, 1200)));
}

void Carousel::loadVisibleItems() {
    if (!m_dataSource)
        return;
    const int visible = std::max(m_dataSource->numberOfVisibleItemsInCarousel(this), 1);
    // Integer division: 3 visible items give a reach of 2, and 4 give 3.
    const qreal reach = visible / 2 + 1; // items half in sight while moving count as visible
    const auto inSight = [&](int index) {
        return index >= 0 && index < m_numberOfItems && std::abs(index - m_scrollOffset) < reach;
    };
    // keys() returns a copy, so entries can be taken out of the hash inside this loop.
    for (const int index : m_itemViews.keys()) {
        if (inSight(index))
            continue;
        QWidget* view = m_itemViews.take(index);
        view->hide();
        m_pictures.remove(view);
        m_reusableViews.append(view);
    }
    // Offset 4.3 with reach 2 scans indexes 3 to 6; index 2 is 2.3 away and so not in sight.
    const int first = int(std::ceil(m_scrollOffset - reach));
    const int last = int(std::floor(m_scrollOffset + reach));
    for (int index = first; index <= last; ++index) {
        if (!inSight(index) || m_itemViews.contains(index))
            continue;
        QWidget* reusable = m_reusableViews.isEmpty() ? nullptr : m_reusableViews.takeLast();
        QWidget* view = m_dataSource->carouselViewForItemAtIndex(this, index, reusable);
        // A reusable view that the data source did not return stays in the pool.
        if (reusable && view != reusable)
            m_reusableViews.append(reusable);
        if (!view)
            continue;
        if (view->parentWidget() != this)
            view->setParent(this);
        // A view starts hidden until layOutLiveItem decides, and any picture of it is dropped
        // because it may now show another item.
        view->hide();
        m_pictures.remove(view);
        m_itemViews.insert(index, view);
    }
}

// At rest on an item, that item is its live widget, placed where its picture would be drawn.
void Carousel::layOutLiveItem() {
    const bool atRest =
        !isScrolling() && std::abs(m_scrollOffset - std::round(m_scrollOffset)) < restTolerance;
    const int live = atRest ? currentItemIndex() : -1;
    for (auto it = m_itemViews.cbegin(); it != m_itemViews.cend(); ++it) {
        QWidget* view = it.value();
        if (it.key() == live) {
            // The live widget is centred at its own size, where an unscaled picture would be
            // drawn.
            view->move((width() - view->width()) / 2, (height() - view->height()) / 2);
            view->show();
        } else if (view->isVisible()) {
            // Grabbed while still visible, so the picture matches the widget's last state before
            // it hides.
            m_pictures.insert(view, view->grab());
            view->hide();
        }
    }
}

void Carousel::itemViewChanged(QWidget* view) {
    for (QWidget* item : std::as_const(m_itemViews)) {
        // Matches the item widget itself or any widget inside it; only the first match is handled.
        if (item != view && !item->isAncestorOf(view))
            continue;
        // The live item draws itself; its picture is taken when it leaves the centre.
        if (!item->isVisible() && m_pictures.remove(item) > 0)
            update();
        return;
    }
}

QPixmap Carousel::pictureOf(int index) {
    QWidget* view = m_itemViews.value(index);
    if (!view)
        return {};
    auto it = m_pictures.find(view);
    if (it == m_pictures.end())
        it = m_pictures.insert(view, view->grab());
    return it.value();
}

QTransform Carousel::transformForOffset(qreal offset, const QSize& size) const {
    const qreal w = itemWidth();
    QTransform transform;
    transform.translate(width() / 2.0, height() / 2.0);
    if (m_type == Type::CoverFlow) {
        // Example with item width 200: offset 0.5 moves 55 px, turns 25° and scales to 0.9; offset
        // 2 moves (0.55+0.3)·200 = 170 px, turns 50° and scales to 0.8.
        const qreal side = std::clamp<qreal>(offset, -1, 1);
        transform.translate((side * sideShift + (offset - side) * stackShift) * w, 0);
        transform.rotate(-side * sideAngle, Qt::YAxis);
        const qreal scale = 1 - sideShrink * std::abs(side);
        transform.scale(scale, scale);
    } else {
        transform.translate(offset * w, 0);
    }
    transform.translate(-size.width() / 2.0, -size.height() / 2.0);
    return transform;
}

qreal Carousel::opacityForOffset(qreal offset) const {
    // Items within one place of the centre are opaque, offset 1.5 is half transparent, and from
    // offset 2 on items are invisible.
    return std::clamp<qreal>(2 - std::abs(offset), 0, 1);
}

int Carousel::indexOfItemAt(const QPoint& point) const {
    QList<int> frontToBack = m_itemViews.keys();
    std::sort(frontToBack.begin(), frontToBack.end(),
              [this](int a, int b) { return std::abs(a - m_scrollOffset) < std::abs(b - m_scrollOffset); });
    for (const int index : frontToBack) {
        const QSize size = m_itemViews.value(index)->size();
        bool invertible = false;
        const QTransform inverse = transformForOffset(index - m_scrollOffset, size).inverted(&invertible);
        // The point is mapped back into the item's own coordinates and tested against its unturned
        // rectangle.
        if (invertible && QRectF(QPointF(0, 0), size).contains(inverse.map(QPointF(point))))
            return index;
    }
    return -1;
}

void Carousel::paintEvent(QPaintEvent*) {
    QList<int> backToFront;
    for (auto it = m_itemViews.cbegin(); it != m_itemViews.cend(); ++it) {
        // A visible view is the live item, which paints itself and is skipped here.
        if (!it.value()->isVisible())
            backToFront.append(it.key());
    }
    std::sort(backToFront.begin(), backToFront.end(),
              [this](int a, int b) { return std::abs(a - m_scrollOffset) > std::abs(b - m_scrollOffset); });
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    for (const int index : backToFront) {
        const qreal offset = index - m_scrollOffset;
        const QPixmap picture = pictureOf(index);
        painter.setOpacity(opacityForOffset(offset));
        painter.setTransform(transformForOffset(offset, m_itemViews.value(index)->size()));
        painter.drawPixmap(QPointF(0, 0), picture);
    }
}

void Carousel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressAt(event->position());
}

void Carousel::mouseMoveEvent(QMouseEvent* event) {
    dragTo(event->position());
}

void Carousel::mouseReleaseEvent(QMouseEvent* event) {
    // A release without a press of our own goes to the base class.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    releaseAt(event->position());
}

bool Carousel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // A finger on a control of the centred item presses that control, as a click would: left unaccepted,
        // the touch reaches it as Qt's mouse events.
        if (touch->points().size() != 1 || isOnButton(this, touch->points().first().position())) {
            event->ignore();
            // Ignored and unhandled, the touch is turned into mouse events by Qt and reaches the
            // button.
            return false;
        }
        pressAt(touch->points().first().position());
        // Accepting TouchBegin is what makes Qt send the rest of the touch sequence here.
        return true;
    }
    case QEvent::TouchUpdate: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (m_pressed && !touch->points().isEmpty())
            dragTo(touch->points().first().position());
        return true;
    }
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        if (m_pressed && !touch->points().isEmpty())
            releaseAt(touch->points().first().position());
        return true;
    }
    case QEvent::TouchCancel:
        // exchange clears the press and reports whether one was active; a cancelled swipe settles
        // with no momentum.
        if (std::exchange(m_pressed, false)) {
            m_dragging = false;
            settle(0);
        }
        return true;
    default:
        return QWidget::event(event);
    }
}

void Carousel::pressAt(const QPointF& position) {
    stopScrolling();
    m_pressed = true;
    m_pressPoint = position.toPoint();
    // Both start equal, so the first velocity sample is measured from the press position.
    m_pressOffset = m_lastMoveOffset = m_scrollOffset;
    m_velocity = 0;
    m_moveClock.start();
}

void Carousel::dragTo(const QPointF& position) {
    if (!m_pressed || m_numberOfItems == 0)
        return;
    const qreal dx = position.x() - m_pressPoint.x();
    if (!m_dragging) {
        // Movement shorter than the platform's drag distance stays a tap.
        if (std::abs(dx) < QApplication::startDragDistance())
            return;
        m_dragging = true;
    }
    // Moving the finger right lowers the offset: one item width to the right brings the previous
    // item to the centre.
    const qreal wanted = m_pressOffset - dx / std::max<qreal>(itemWidth(), 1);
    // Past either end the drag meets growing resistance and never pulls further than the bounce distance.
    const qreal last = m_numberOfItems - 1;
    const auto resisted = [this](qreal overshoot) {
        // With a bounce distance of 0.25, an overshoot of 0.25 shows as 0.125 and an overshoot of
        // 1 as 0.2, so the shown overshoot stays below 0.25.
        return m_bounceDistance * overshoot / (overshoot + std::max<qreal>(m_bounceDistance, 0.001));
    };
    qreal shown = wanted;
    if (wanted < 0)
        shown = -resisted(-wanted);
    else if (wanted > last)
        shown = last + resisted(wanted - last);

    const qint64 elapsed = m_moveClock.restart();
    if (elapsed > 0) {
        // Velocity is taken from the unresisted offsets, in items per second: 0.1 items in 20 ms
        // gives 5, blended 80% new and 20% old to smooth jitter.
        const qreal instant = (wanted - m_lastMoveOffset) * 1000 / elapsed;
        m_velocity = 0.8 * instant + 0.2 * m_velocity;
    }
    m_lastMoveOffset = wanted;
    setScrollOffset(shown);
}

void Carousel::releaseAt(const QPointF& position) {
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        // A drag that came to a halt before the release has no momentum left.
        settle(m_moveClock.elapsed() > 100 ? 0 : m_velocity);
        return;
    }
    // A tap halted any running scroll in pressAt, so this brings the offset to the nearest item
    // before hit-testing.
    settle(0);
    const int index = indexOfItemAt(position.toPoint());
    if (index < 0 || (m_delegate && !m_delegate->carouselShouldSelectItemAtIndex(this, index)))
        return;
    // Tapping a side item brings it to the centre and still selects it.
    if (index != currentItemIndex())
        scrollToItemAtIndex(index, true);
    if (m_delegate)
        m_delegate->carouselDidSelectItemAtIndex(this, index);
}

void Carousel::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int along = delta.x() != 0 ? delta.x() : delta.y();
    // Subtracting makes a downward notch (delta -120) move forward one item; three touchpad deltas
    // of -40 make one step on the third.
    m_wheelRemainder -= along;
    const int steps = m_wheelRemainder / wheelStep;
    // The remainder keeps its sign, so leftovers in either direction carry to the next event.
    m_wheelRemainder %= wheelStep;
    if (steps != 0) {
        const bool animating = m_scrollAnimation.state() == QAbstractAnimation::Running;
        // During an animation steps count from its end point, so two quick notches from 3 aim at 5
        // rather than 4.
        const int from =
            animating ? int(std::lround(m_scrollAnimation.endValue().toReal())) : currentItemIndex();
        scrollToItemAtIndex(from + steps, true);
    }
    event->accept();
}

void Carousel::keyPressEvent(QKeyEvent* event) {
    // Enter and Space are the keyboard's tap on the centred item.
    const QList<int> tapKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
    if (tapKeys.contains(event->key()) && event->modifiers() == Qt::NoModifier) {
        const int index = currentItemIndex();
        if (index >= 0 && m_delegate && m_delegate->carouselShouldSelectItemAtIndex(this, index))
            m_delegate->carouselDidSelectItemAtIndex(this, index);
        return event->accept();
    }
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0)
        return QWidget::keyPressEvent(event);
    const bool animating = m_scrollAnimation.state() == QAbstractAnimation::Running;
    // As with the wheel, repeated presses during an animation build on its target.
    const int from = animating ? int(std::lround(m_scrollAnimation.endValue().toReal())) : currentItemIndex();
    scrollToItemAtIndex(from + step, true);
}

void Carousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The live widget is re-centred for the new size.
    layOutLiveItem();
}

void Carousel::reportCurrentIndex() {
    const int index = currentItemIndex();
    // Only changes are reported; starting at -1 means an empty carousel reports nothing.
    if (index == m_reportedIndex)
        return;
    m_reportedIndex = index;
    if (m_delegate)
        m_delegate->carouselCurrentItemIndexUpdated(this);
}
