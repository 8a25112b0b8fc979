#pragma once

#include <QList>
#include <QWidget>

class QPainter;

// A store's weekly average ratings as green points joined by lines, the oldest week at the left, over six
// dashed lines for the ratings 5 (top) to 0 (bottom). It draws what it was given when asked to redraw
// (update()); setting the list alone does not redraw. Each point can be read as a number: the tool tip of
// the point under the pointer and the view's accessible description name the weeks and their averages.
class ProgressionGraphView : public QWidget {
    Q_OBJECT
public:
    static constexpr int maximumWeeks = 8;

    explicit ProgressionGraphView(QWidget* parent = nullptr);

    // The weekly averages, newest week first; at most eight are drawn.
    QList<double> ratingsList() const { return m_ratingsList; }
    void setRatingsList(const QList<double>& ratings);
    // The week numbers of ratingsList, in the same order; they only name the points, never move them.
    QList<int> weekNumbers() const { return m_weekNumbers; }
    void setWeekNumbers(const QList<int>& weekNumbers);

    // "Uke 12: 4,3" for the point at the position (0 the leftmost), empty where there is none.
    QString pointDescription(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void drawPoints(QPainter& painter) const;
    void drawGrid(QPainter& painter) const;
    void describe();
    // The values to draw, oldest first.
    QList<double> plotted() const;

    QList<double> m_ratingsList;
    QList<int> m_weekNumbers;
};
