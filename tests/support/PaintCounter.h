/*
 * Counts paint events for one widget by installing itself as that widget's event filter on
 * construction and removing itself on destruction, so the widget must outlive the counter.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events a widget receives while the counter exists.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget)
        : m_widget(widget) {
        widget->installEventFilter(this);
    }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_count;
        // Returning false lets every event, paints included, reach the widget unchanged.
        return false;
    }

private:
    QWidget* m_widget;
    int m_count = 0;
};
