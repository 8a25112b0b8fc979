#pragma once

#include "service/ServiceAnswer.h"

#include <QByteArray>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>

// Reads the bodies of finished transfers on a thread of its own: decoding and parsing a large answer held
// the window for a second. Each answer read is handed back by value to the thread that asked, where the
// client applies it; nothing read is shared with the reader afterwards.
class AnswerReader : public QObject {
public:
    // The body as text with its parsed document; nothing when it is not UTF-8 text.
    using Delivery = std::function<void(const std::optional<ServiceAnswer>& answer)>;

    AnswerReader();
    // Waits for the answer being read; answers not yet delivered are dropped.
    ~AnswerReader() override;

    // Reads the body away from the calling thread; delivery follows later on the calling thread.
    void read(const QByteArray& body, Delivery delivery);
    // Lets go of an answer on the reader's thread: the elements of a large one take long to free.
    void dispose(std::optional<ServiceAnswer> answer);

    // What read() does, on the calling thread.
    static std::optional<ServiceAnswer> readBody(const QByteArray& body);

private:
    QThreadPool m_thread;
};
