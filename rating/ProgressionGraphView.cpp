/*
 * Draws the weekly averages and also describes them in text. Each setter stores its list and
 * rebuilds the accessible description, and paint and tool-tip events read the same lists. plotted
 * takes up to maximumWeeks values from the newest-first list and reverses them, so position 0 is
 * the oldest week drawn. pointDescription maps a position back to an index in the stored list, and
 * the tool tip maps the pointer's x to a position with the same step the points use.
 */
#include "rating/ProgressionGraphView.h"

#include "platform/core/StringTable.h"
#include "platform/core/TextTemplate.h"
#include "rating/RatingPresentation.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QColor green(0, 255, 0);
constexpr qreal pointDiameter = 12;
// The plot leaves room for the circles: 18 points beside it (a circle and a margin), 12 below it.
constexpr qreal spareWidth = 18;
constexpr qreal spareHeight = 12;
constexpr qreal gridRightMargin = 10.2;
// Five steps from 0 to 5 give six grid lines.
constexpr int ratingSteps = 5;
// Eight points leave seven steps across the width.
constexpr int positionSteps = ProgressionGraphView::maximumWeeks - 1;

} // namespace

ProgressionGraphView::ProgressionGraphView(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(localizedString(QStringLiteral("progression.graph.accessibleName")));
    describe();
}

void ProgressionGraphView::setRatingsList(const QList<double>& ratings) {
    m_ratingsList = ratings;
    describe();
}

void ProgressionGraphView::setWeekNumbers(const QList<int>& weekNumbers) {
    m_weekNumbers = weekNumbers;
    describe();
}

QList<double> ProgressionGraphView::plotted() const {
    QList<double> values = m_ratingsList.mid(0, maximumWeeks);
    std::reverse(values.begin(), values.end());
    return values;
}

QString ProgressionGraphView::pointDescription(int position) const {
    const int count = int(std::min<qsizetype>(m_ratingsList.size(), maximumWeeks));
    if (position < 0 || position >= count)
        return {};
    // Example: with 10 ratings, count is 8, so position 0 is index 7, the oldest week drawn, and
    // position 7 is index 0, the newest.
    const int index = count - 1 - position; // the list runs newest first
    const QString rating = RatingPresentation::formattedRating(float(m_ratingsList[index]));
    // Without a week number at that index, the point is named by its rating alone.
    if (index >= m_weekNumbers.size())
        return rating;
    return fillPlaceholders(localizedString(QStringLiteral("progression.graph.week%d%@")),
                            {QString::number(m_weekNumbers[index]), rating});
}

void ProgressionGraphView::describe() {
    QStringList weeks;
    for (int position = 0; position < std::min<qsizetype>(m_ratingsList.size(), maximumWeeks); ++position)
        weeks.append(pointDescription(position));
    setAccessibleDescription(weeks.isEmpty() ? localizedString(QStringLiteral("progression.graph.noWeeks"))
                                             : weeks.join(QStringLiteral("; ")));
}

bool ProgressionGraphView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // Example: width 158 gives a step of 20; pointer x 47 gives (47 − 6) / 20 = 2.05, rounded to
    // position 2.
    const qreal step = (width() - spareWidth) / positionSteps;
    // A width at or below spareWidth gives no step; -1 then makes pointDescription return empty,
    // and the tip hides.
    const int position = step > 0 ? int(std::lround((help->pos().x() - pointDiameter / 2) / step)) : -1;
    const QString text = pointDescription(position);
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    // Every tool-tip event is reported as handled, so QWidget never shows a tip of its own.
    return true;
}

void ProgressionGraphView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The points are drawn first, so the grid lies over them.
    drawPoints(painter);
    drawGrid(painter);
}

void ProgressionGraphView::drawPoints(QPainter& painter) const {
    const qreal h = height();
    const qreal sx = (width() - spareWidth) / positionSteps;
    const qreal sy = (h - spareHeight) / ratingSteps;
    const QList<double> values = plotted();
    QPointF previousCentre;
    for (int k = 0; k < values.size(); ++k) {
        // Averages are single-precision numbers, and are drawn where they fall, also beyond 0 to 5.
        const qreal v = float(values[k]);
        // Example: height 112 gives sy 20; value 4 puts the circle's top at 112 − 80 − 12 = 20, so
        // its centre at 26 lies on the grid line for 4.
        const QRectF circle(k * sx, h - sy * v - pointDiameter, pointDiameter, pointDiameter);
        // The transparent pen leaves each circle as a fill only.
        painter.setPen(QPen(Qt::transparent, 2));
        painter.setBrush(green);
        painter.drawEllipse(circle);
        if (k >= 1) {
            painter.setPen(QPen(green, 1.5));
            painter.drawLine(QLineF(previousCentre, circle.center()));
        }
        previousCentre = circle.center();
    }
}

void ProgressionGraphView::drawGrid(QPainter& painter) const {
    const qreal sy = (height() - spareHeight) / ratingSteps;
    QPen pen(green, 0.5);
    // Qt measures dashes in pen widths: 6 and 4 widths of 0.5 are 3 points drawn and 2 left out.
    pen.setDashPattern({3 / 0.5, 2 / 0.5});
    pen.setDashOffset(0);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (int j = 0; j <= ratingSteps; ++j) {
        // Line j stands for rating 5 − j, moved down half a point so that it passes through the
        // centres of points with that value.
        const qreal y = j * sy + pointDiameter / 2;
        painter.drawLine(QLineF(0, y, width() - gridRightMargin, y));
    }
}
