/*
 * Paints a QAbstractButton as its picture stretched over its rect, with a dark wash while held
 * down and a highlight frame while focused; the button takes focus by Tab and by click.
 */
#include "platform/widgets/PictureButton.h"

#include <QPainter>

PictureButton::PictureButton(QWidget* parent)
    : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::setBackgroundImage(const QPixmap& image) {
    m_backgroundImage = image;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_backgroundImage.isNull())
        painter.drawPixmap(rect(), m_backgroundImage);
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 70));
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2));
        // Inset by one pixel so that the 2-pixel pen stays inside the widget.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}
