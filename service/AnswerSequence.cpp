#include "service/AnswerSequence.h"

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
    if (m_places.empty() || place < m_places.front().number)
        return;
    const quint64 position = place - m_places.front().number;
    if (position >= m_places.size())
        return;
    m_places[position].handling = std::move(handling);
    scheduleIfReady();
}

void AnswerSequence::scheduleIfReady() {
    if (!m_places.empty() && m_places.front().handling && !m_turn.isActive())
        m_turn.start();
}

void AnswerSequence::runNext() {
    if (m_places.empty() || !m_places.front().handling)
        return;
    // Taken out before it runs: the handling may clear the sequence (a log-out) or take new places.
    const std::function<void()> handling = std::move(m_places.front().handling);
    m_places.pop_front();
    handling();
    scheduleIfReady();
}
