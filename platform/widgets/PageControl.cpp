/*
 * Draws a centred row of dots and turns a tap into one page step to the left or right of the
 * current dot. paintEvent and mouseReleaseEvent work out the same row geometry from dotSize and
 * dotSpacing.
 */
#include "platform/widgets/PageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr qreal dotSize = 7;
constexpr qreal dotSpacing = 9;
} // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageControl::setNumberOfPages(int pages) {
    // A negative count becomes 0, and the current page is clamped again to the new count.
    m_numberOfPages = std::max(pages, 0);
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page) {
    // With no pages the upper bound is 0, so the page becomes 0.
    m_currentPage = std::clamp(page, 0, std::max(m_numberOfPages - 1, 0));
    update();
}

void PageControl::paintEvent(QPaintEvent*) {
    if (m_numberOfPages == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // For three pages the row is 3×7 + 2×9 = 39 wide and starts at (width − 39)/2.
    const qreal rowWidth = m_numberOfPages * dotSize + (m_numberOfPages - 1) * dotSpacing;
    qreal x = (width() - rowWidth) / 2;
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? QColor(60, 60, 60) : QColor(60, 60, 60, 80));
        painter.drawEllipse(QRectF(x, (height() - dotSize) / 2, dotSize, dotSize));
        x += dotSize + dotSpacing;
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event) {
    if (m_numberOfPages == 0 || !rect().contains(event->position().toPoint()))
        return;
    const qreal rowWidth = m_numberOfPages * dotSize + (m_numberOfPages - 1) * dotSpacing;
    // Centre of the current dot. In a 100-wide control with 3 pages on page 1 it is 30.5 + 16 +
    // 3.5 = 50, so a release at x 40 turns to page 0.
    const qreal currentDot = (width() - rowWidth) / 2 + m_currentPage * (dotSize + dotSpacing) + dotSize / 2;
    const int page = m_currentPage + (event->position().x() < currentDot ? -1 : 1);
    // Taps beyond the first or the last page change nothing and emit nothing.
    if (page < 0 || page >= m_numberOfPages)
        return;
    setCurrentPage(page);
    emit valueChanged();
}
