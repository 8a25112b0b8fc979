/*
 * Shows one bubble over the map for the selected annotation view. showFor first dismisses any
 * earlier callout, then takes the view's two accessory widgets as its own children, fills the
 * labels from the annotation and sizes and places itself through reposition. dismiss hands the
 * accessories back, or deletes them once their annotation view has gone, and then hides. The
 * destructor calls dismiss so that borrowed accessories outlive the bubble. The bubble's place is
 * computed only when reposition runs.
 */
#include "platform/maps/CalloutView.h"

#include "platform/maps/AnnotationView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The pointer takes the bottom pointerHeight pixels of the widget: reposition adds it to the
// bubble's height and paintEvent takes it off again.
constexpr int pointerHeight = 10;
constexpr int padding = 8;
constexpr int edgeMargin = 6; // kept free between the bubble and the map's edge

} // namespace

CalloutView::CalloutView(QWidget* map)
    : QWidget(map)
    , m_title(new QLabel(this))
    , m_subtitle(new QLabel(this)) {
    // Corners and the area beside the pointer stay see-through; only the path drawn in paintEvent
    // covers the map.
    setAttribute(Qt::WA_TranslucentBackground);
    // A store's name and address as the service wrote them, never read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_subtitle->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px; color: #1A1A1A;"));
    m_subtitle->setStyleSheet(QStringLiteral("font-size: 12px; color: #444444;"));
    hide();
}

CalloutView::~CalloutView() {
    // The accessories are returned before the children are destroyed; as children of this widget
    // they would otherwise be deleted with it and vanish from their annotation view.
    dismiss();
}

QString CalloutView::titleText() const {
    return m_title->text();
}

QString CalloutView::subtitleText() const {
    return m_subtitle->text();
}

void CalloutView::borrow(QWidget* accessory) {
    if (!accessory)
        return;
    accessory->setParent(this);
    // A widget reparented with setParent becomes hidden, so it has to be shown again here;
    // giveBack hides it on the way back.
    accessory->show();
}

void CalloutView::giveBack(QWidget* accessory) {
    if (!accessory)
        return;
    // m_annotationView is a QPointer, so it reads null once the annotation view has been
    // destroyed.
    if (!m_annotationView) {
        delete accessory; // its annotation view is gone, and with it the owner
        return;
    }
    accessory->hide();
    accessory->setParent(m_annotationView);
}

void CalloutView::showFor(AnnotationView* view) {
    dismiss();
    m_annotationView = view;
    m_left = view->leftCalloutAccessoryView();
    // The accessories are held in QPointers, so one deleted while borrowed reads as null in
    // reposition and giveBack.
    m_right = view->rightCalloutAccessoryView();
    borrow(m_left);
    borrow(m_right);
    const std::shared_ptr<MapAnnotation> annotation = view->annotation();
    // An annotation view without an annotation gets empty labels.
    m_title->setText(annotation ? annotation->title() : QString());
    m_subtitle->setText(annotation ? annotation->subtitle() : QString());
    // An empty subtitle is hidden, and reposition then leaves its width and height out of the
    // bubble.
    m_subtitle->setVisible(!m_subtitle->text().isEmpty());
    show();
    raise();
    // This runs after show because the subtitle's isVisible is false while the bubble itself is
    // hidden.
    reposition();
}

void CalloutView::dismiss() {
    giveBack(m_left);
    giveBack(m_right);
    // These are cleared after giving back, so a second dismiss (as from the destructor) leaves the
    // accessories alone.
    m_left = nullptr;
    m_right = nullptr;
    m_annotationView = nullptr;
    hide();
}

void CalloutView::reposition() {
    if (!m_annotationView || !parentWidget())
        return;
    const int leftWidth = m_left ? m_left->width() + padding : 0;
    const int rightWidth = m_right ? m_right->width() + padding : 0;
    const int maximumWidth = parentWidget()->width() - 2 * edgeMargin;
    // The text gets what the map's width leaves after the margins, accessories and padding, and
    // never less than 40 pixels. E.g. a 300-pixel map with 30-pixel accessories: 300 − 12 = 288,
    // and 288 − 38 − 38 − 16 = 196.
    const int textRoom = std::max(40, maximumWidth - leftWidth - rightWidth - 2 * padding);
    const int textWidth =
        std::min(textRoom, std::max(m_title->sizeHint().width(),
                                    m_subtitle->isVisible() ? m_subtitle->sizeHint().width() : 0));
    const int textHeight =
        m_title->sizeHint().height() + (m_subtitle->isVisible() ? m_subtitle->sizeHint().height() : 0);
    const int accessoryHeight = std::max(m_left ? m_left->height() : 0, m_right ? m_right->height() : 0);
    const int bubbleHeight = std::max(textHeight, accessoryHeight) + 2 * padding;
    const int bubbleWidth = leftWidth + textWidth + rightWidth + 2 * padding;
    resize(bubbleWidth, bubbleHeight + pointerHeight);

    int x = padding;
    if (m_left) {
        m_left->move(x, (bubbleHeight - m_left->height()) / 2);
        x += leftWidth;
    }
    m_title->setGeometry(x, (bubbleHeight - textHeight) / 2, textWidth, m_title->sizeHint().height());
    // The subtitle starts one pixel below the title, because QRect::bottom is the last row inside
    // the rectangle.
    m_subtitle->setGeometry(x, m_title->geometry().bottom() + 1, textWidth, m_subtitle->sizeHint().height());
    if (m_right)
        m_right->move(bubbleWidth - padding - m_right->width(), (bubbleHeight - m_right->height()) / 2);

    // The tip is the anchor's x on the top edge of the annotation view, in its parent's
    // coordinates.
    const QPoint tip =
        m_annotationView->geometry().topLeft() + QPoint(qRound(m_annotationView->anchorPoint().x()), 0);
    // The bubble is centred on the tip and kept edgeMargin from both sides. When the bubble is
    // wider than the map, the upper bound falls back to edgeMargin. E.g. map 400, bubble 200, tip
    // 380: 380 − 100 = 280 is clamped to 400 − 6 − 200 = 194.
    const int left = std::clamp(tip.x() - bubbleWidth / 2, edgeMargin,
                                std::max(edgeMargin, parentWidget()->width() - edgeMargin - bubbleWidth));
    move(left, tip.y() - height());
    // This is the pointer's x inside the bubble, off centre whenever an edge pushed the bubble; in
    // the example, 380 − 194 = 186.
    m_pointerX = tip.x() - left;
    update();
}

void CalloutView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble(0.5, 0.5, width() - 1, height() - pointerHeight - 1);
    // Keeps the pointer's 9-pixel halves clear of the 8-pixel rounded corners; e.g. a tip at 3 is
    // drawn at 14.
    const qreal pointerX = std::clamp(m_pointerX, 14.0, width() - 14.0);
    QPainterPath path;
    path.addRoundedRect(bubble, 8, 8);
    QPainterPath pointer;
    // The triangle starts one pixel inside the bubble so that the union leaves no gap along the
    // seam.
    pointer.moveTo(pointerX - 9, bubble.bottom() - 1);
    pointer.lineTo(pointerX, height() - 0.5);
    pointer.lineTo(pointerX + 9, bubble.bottom() - 1);
    pointer.closeSubpath();
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(QColor(255, 255, 255, 245));
    // Uniting the two paths gives one outline, so no border is drawn across the pointer's base.
    painter.drawPath(path.united(pointer));
}

void CalloutView::mousePressEvent(QMouseEvent* event) {
    // A tap on the bubble keeps it open rather than reaching the map below.
    event->accept();
}
