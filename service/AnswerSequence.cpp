/*
 * Keeps numbered places in a deque in the order they are reserved, plus a queue of pieces. A
 * zero-interval single-shot timer runs one item per event loop turn. Pieces always go first, then
 * the front place, but only once it is filled. A later filled place therefore waits behind an
 * unfilled earlier one. The clearing count lets a piece running during clear() know it must not
 * requeue itself.
 */
#include "service/AnswerSequence.h"

#include <QScopedValueRollback>

AnswerSequence::AnswerSequence() {
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    QObject::connect(&m_turn, &QTimer::timeout, [this] { runNext(); });
}

quint64 AnswerSequence::reserve(int places) {
    const quint64 first = m_nextNumber;
    for (int i = 0; i < places; ++i)
        m_places.push_back({m_nextNumber++, {}});
    return first;
}

void AnswerSequence::fill(quint64 place, std::function<void()> handling) {
    // A place already run, or taken before a clear, is below the front number or past the end, and
    // is dropped.
    if (m_places.empty() || place < m_places.front().number)
        return;
    // Numbers are consecutive and places leave only from the front, so the offset from the front
    // number is the index: after reserve(3) returns 5, filling place 7 sets index 2.
    const quint64 position = place - m_places.front().number;
    if (position >= m_places.size())
        return;
    m_places[position].handling = std::move(handling);
    scheduleIfReady();
}

void AnswerSequence::continueInPieces(std::function<bool()> piece) {
    if (!m_handling) {
        while (piece()) {
        }
        return;
    }
    m_pieces.push_back(std::move(piece));
    scheduleIfReady();
}

void AnswerSequence::clear() {
    m_places.clear();
    m_pieces.clear();
    ++m_clearings;
}

void AnswerSequence::scheduleIfReady() {
    // A filled place behind an unfilled front place does not count as ready.
    const bool ready = !m_pieces.empty() || (!m_places.empty() && m_places.front().handling);
    if (ready && !m_turn.isActive())
        m_turn.start();
}

void AnswerSequence::runNext() {
    if (!m_pieces.empty()) {
        runPiece();
    } else if (!m_places.empty() && m_places.front().handling) {
        // Taken out before it runs: the handling may clear the sequence (a log-out) or take new places.
        const std::function<void()> handling = std::move(m_places.front().handling);
        m_places.pop_front();
        const QScopedValueRollback handlingNow(m_handling, true);
        handling();
    }
    scheduleIfReady();
}

void AnswerSequence::runPiece() {
    std::function<bool()> piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    // A changed count after the piece shows that clear() ran during it.
    const quint64 clearings = m_clearings;
    bool more = false;
    {
        const QScopedValueRollback handlingNow(m_handling, true);
        more = piece();
    }
    // It stays ahead of every piece given after it; a cleared sequence drops it with the rest.
    if (more && clearings == m_clearings)
        m_pieces.push_front(std::move(piece));
}
