/*
 * Draws a count badge on a push button. The badge is made on the first setBadgeCount and kept in
 * the button's parent when there is one, so placeBadge shifts its frame from button to parent
 * coordinates on every move or resize. setBadgeCount sizes the frame from the count and the
 * variant: round for one digit, wider for more, with the label widened along with it. The event
 * override passes the button's show and hide on to the badge, which as a sibling would not follow
 * them.
 */
#include "screens/ButtonWithBadge.h"

#include "platform/widgets/ImageView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

// The geometry of one badge size: picture name, stretch inset, round side, the label's side inset
// and top, and the font's pixel size.
struct ButtonWithBadge::Variant {
    const char* image;
    int capInset;
    qreal side;
    qreal textInset;
    qreal labelTop;
    int fontSize;
};

// Two fixed sizes. For example, false gives a 25-point badge with 11-pixel text, and true a
// 35-point badge with 17-pixel text.
const ButtonWithBadge::Variant& ButtonWithBadge::variantFor(bool big) {
    static const Variant normal{"BadgeIcon.png", 12, 25, 9, 0, 11};
    static const Variant large{"BigBadgesImage.png", 17, 35, 11, 2, 17};
    return big ? large : normal;
}

ButtonWithBadge::ButtonWithBadge(QWidget* parent)
    : QPushButton(parent) {}

ButtonWithBadge::~ButtonWithBadge() {
    // The badge usually lives in the parent, not under the button, so deleting the button would
    // not delete it.
    delete m_badgeImageView;
}

void ButtonWithBadge::setIsBig(bool big) {
    m_isBig = big;
    // Acts only once a badge exists; before that, the size is picked up when the first count
    // creates it.
    if (m_badgeImageView)
        setBadgeCount(m_badgeCount);
}

void ButtonWithBadge::createBadge(const Variant& variant) {
    // Placed beside the button so it can overhang; with no parent, the button itself holds it.
    m_badgeImageView = new ImageView(parentWidget() ? parentWidget() : this);
    m_badgeImageView->setImage(imageNamed(QString::fromLatin1(variant.image)));
    m_badgeImageView->setCapInsets(
        QMargins(variant.capInset, variant.capInset, variant.capInset, variant.capInset));
    m_badgeImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Overhangs 7 points to the right and above. For example, a 60-wide button with a 25-point
    // side gives x 42 and y -7.
    m_badgeFrame = QRectF(width() - variant.side + 7, -7, variant.side, variant.side);

    m_badgeCountLabel = new QLabel(m_badgeImageView);
    // For the normal variant this gives x 9, width 25 - 18 = 7 and height 11 + 7 = 18.
    m_badgeCountLabel->setGeometry(QRectF(variant.textInset, variant.labelTop,
                                          variant.side - 2 * variant.textInset, variant.fontSize + 7)
                                       .toRect());
    QFont font = m_badgeCountLabel->font();
    font.setBold(true);
    font.setPixelSize(variant.fontSize);
    m_badgeCountLabel->setFont(font);
    m_badgeCountLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_badgeCountLabel->setAlignment(Qt::AlignCenter);
}

void ButtonWithBadge::setBadgeCount(unsigned count) {
    m_badgeCount = count;
    const Variant& variant = variantFor(m_isBig);
    if (!m_badgeImageView)
        createBadge(variant);
    if (count == 0) {
        m_badgeImageView->hide();
        return;
    }
    const QString text = QString::number(count);
    const qreal textWidth = QFontMetricsF(m_badgeCountLabel->font()).horizontalAdvance(text);
    // A single digit keeps the round badge, whatever the font's digits measure.
    const qreal badgeWidth =
        count < 10 ? variant.side : std::max(std::ceil(textWidth) + 2 * variant.textInset, variant.side);
    m_badgeFrame = QRectF(width() - badgeWidth + 7, -7, badgeWidth, m_badgeFrame.height());
    // The label grows with the badge, the same inset on both sides: its count stays centred.
    const QRect label = m_badgeCountLabel->geometry();
    // A 38-wide badge with the label at x 9 gives the label width 20.
    m_badgeCountLabel->resize(int(badgeWidth - 2 * label.x()), label.height());
    m_badgeCountLabel->setText(text);
    placeBadge();
    // Shown only while the button is. With no parent, the badge is the button's child and is shown
    // along with it.
    m_badgeImageView->setVisible(isVisible() || !parentWidget());
    // Kept above the button and the parent's other children.
    m_badgeImageView->raise();
}

void ButtonWithBadge::placeBadge() {
    if (!m_badgeImageView)
        return;
    // With the button as its parent, the frame is already in the right coordinates; otherwise it
    // is shifted by the button's position in the parent.
    const QPointF origin = m_badgeImageView->parentWidget() == this ? QPointF() : QPointF(pos());
    m_badgeImageView->setGeometry(m_badgeFrame.translated(origin).toRect());
}

bool ButtonWithBadge::event(QEvent* event) {
    // The base handles the event first, and its answer is returned unchanged; the badge only
    // follows along.
    const bool handled = QPushButton::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        placeBadge();
        break;
    case QEvent::Show:
        // A zero count leaves the badge hidden, as setBadgeCount hid it.
        if (m_badgeImageView && m_badgeCount > 0)
            m_badgeImageView->show();
        break;
    case QEvent::Hide:
        // Qt does not hide a sibling along with the button, so it is hidden here.
        if (m_badgeImageView)
            m_badgeImageView->hide();
        break;
    default:
        break;
    }
    return handled;
}
