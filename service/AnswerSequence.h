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
    // Goes on with the handling under way in pieces, one per turn, until a piece answers false (done):
    // a handling too long for one turn would hold the window. Pieces run in the order given and before
    // any place still waiting, so that no answer that ended later sees the work half done. Outside a
    // handling of the sequence (an answer handled at once) the pieces run straight after each other.
    void continueInPieces(std::function<bool()> piece);
    // Places taken and pieces given, not yet run.
    int pending() const { return int(m_places.size() + m_pieces.size()); }
    // Forgets every place taken and every piece given: the transfers they stand for were abandoned.
    void clear();

private:
    struct Place {
        quint64 number;
        std::function<void()> handling; // empty until filled
    };
    void runNext();
    void runPiece();
    void scheduleIfReady();

    std::deque<Place> m_places;
    std::deque<std::function<bool()>> m_pieces;
    quint64 m_nextNumber = 0;
    quint64 m_clearings = 0;
    bool m_handling = false;
    QTimer m_turn;
};
