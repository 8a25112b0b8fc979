#pragma once

#include <QTimer>

#include <deque>
#include <functional>

// Runs the handling of finished transfers in the order they finished, whatever order their answers are
// read in, and one handling per turn of the event loop, so that frames are drawn between them. A place is
// taken when a transfer ends and filled once its answer has been read.
class AnswerSequence {
public:
    AnswerSequence();

    // Takes that many places in a row; returns the first.
    quint64 reserve(int places);
    // The handling of a place taken; dropped when the sequence was cleared since.
    void fill(quint64 place, std::function<void()> handling);
    // Takes one place for handling that waits for nothing but its turn.
    void append(std::function<void()> handling) { fill(reserve(1), std::move(handling)); }
    // Places taken and not yet run.
    int pending() const { return int(m_places.size()); }
    // Forgets every place taken: the transfers they stand for were abandoned.
    void clear() { m_places.clear(); }

private:
    struct Place {
        quint64 number;
        std::function<void()> handling; // empty until filled
    };
    void runNext();
    void scheduleIfReady();

    std::deque<Place> m_places;
    quint64 m_nextNumber = 0;
    QTimer m_turn;
};
