/*
 * A widget showing a map pin's image. It is placed so that its anchor point sits on a given
 * location, shifted upward by a drop offset. It emits tapped on a mouse release inside it, or on
 * Enter, Return or Space with no modifiers. Callout accessory widgets become its hidden children.
 */
#include "platform/maps/AnnotationView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

AnnotationView::AnnotationView(std::shared_ptr<MapAnnotation> annotation, const QString& reuseIdentifier,
                               QWidget* parent)
    : QWidget(parent)
    , m_annotation(std::move(annotation))
    , m_reuseIdentifier(reuseIdentifier) {
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // A pin is pressed like a button: reached with Tab, tapped with Enter or Space.
    setFocusPolicy(Qt::TabFocus);
}

void AnnotationView::setImage(const QPixmap& image) {
    m_image = image;
    // The size follows the image's device-independent size: a 64×64 pixmap at ratio 2 gives a
    // 32×32 widget.
    resize(image.deviceIndependentSize().toSize());
    update();
}

QPointF AnnotationView::anchorPoint() const {
    // Example: a 32×32 pin with offset (0, 8) has its anchor at (16, 8).
    return QPointF(width() / 2.0, height() / 2.0) - m_centerOffset;
}

void AnnotationView::setLeftCalloutAccessoryView(QWidget* view) {
    setAccessory(m_leftAccessory, view);
}

void AnnotationView::setRightCalloutAccessoryView(QWidget* view) {
    setAccessory(m_rightAccessory, view);
}

void AnnotationView::setAccessory(QPointer<QWidget>& slot, QWidget* view) {
    if (slot == view)
        return;
    // Deleting through the QPointer destroys the previous accessory, and does nothing if there was
    // none; the new view becomes this widget's child.
    delete slot;
    slot = view;
    if (view) {
        // Kept here, out of sight, until a callout shows it.
        view->setParent(this);
        view->hide();
    }
}

void AnnotationView::placeAnchorAt(const QPointF& point) {
    m_anchorPosition = point;
    place();
}

void AnnotationView::setDropOffset(qreal offset) {
    m_dropOffset = offset;
    place();
}

void AnnotationView::place() {
    // Example: anchor (16, 8) at location (100, 200) with drop offset 10 puts the top-left at (84,
    // 182).
    const QPointF topLeft = m_anchorPosition - anchorPoint() - QPointF(0, m_dropOffset);
    move(topLeft.toPoint());
}

void AnnotationView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_image);
}

void AnnotationView::mousePressEvent(QMouseEvent* event) {
    // Accepting the press makes this widget receive the release that tapped depends on.
    event->accept();
}

void AnnotationView::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the pin is not a tap.
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}

void AnnotationView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        event->modifiers() == Qt::NoModifier)
        emit tapped();
    else
        QWidget::keyPressEvent(event);
}
