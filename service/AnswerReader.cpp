#include "service/AnswerReader.h"

#include <QStringDecoder>

AnswerReader::AnswerReader() {
    // One thread: answers are read one after another, and a burst of them takes no more than one core.
    m_thread.setMaxThreadCount(1);
}

AnswerReader::~AnswerReader() {
    m_thread.clear();
    m_thread.waitForDone();
}

std::optional<ServiceAnswer> AnswerReader::readBody(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return ServiceAnswer(text, body);
}

void AnswerReader::read(const QByteArray& body, Delivery delivery) {
    m_thread.start([this, body, delivery = std::move(delivery)] {
        const std::optional<ServiceAnswer> answer = readBody(body);
        QMetaObject::invokeMethod(
            this, [delivery, answer] { delivery(answer); }, Qt::QueuedConnection);
    });
}

void AnswerReader::dispose(std::optional<ServiceAnswer> answer) {
    m_thread.start([answer = std::move(answer)] {});
}
