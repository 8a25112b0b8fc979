/*
 * Draws a label's text cut to its contents width with a trailing ellipsis, while the stored text
 * stays whole.
 */
#include "platform/widgets/TruncatingLabel.h"

#include <QPainter>
#include <QStyle>

QString TruncatingLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TruncatingLabel::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    // Text that fits, or that wraps over several lines, needs no eliding, so the base label draws
    // it.
    if (shown == text() || wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
