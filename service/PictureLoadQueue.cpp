#include "service/PictureLoadQueue.h"

#include "service/RedireCoupon.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Long enough to get through a screenful of coupons at once, short enough not to be felt.
constexpr qint64 kSliceNanoseconds = 4'000'000;

PictureLoadQueue*& sharedQueue() {
    static PictureLoadQueue* queue = nullptr;
    return queue;
}

} // namespace

PictureLoadQueue::PictureLoadQueue() {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PictureLoadQueue::loadSome);
}

void PictureLoadQueue::enqueue(RedireCoupon* coupon) {
    PictureLoadQueue*& queue = sharedQueue();
    if (!queue) {
        queue = new PictureLoadQueue;
        // Gone with the application object, before the thread's event machinery it uses.
        qAddPostRoutine([] { delete std::exchange(sharedQueue(), nullptr); });
    }
    queue->m_waiting.enqueue(coupon);
    if (!queue->m_timer.isActive())
        queue->m_timer.start();
}

void PictureLoadQueue::loadSome() {
    QElapsedTimer slice;
    slice.start();
    while (!m_waiting.isEmpty() && slice.nsecsElapsed() < kSliceNanoseconds) {
        if (const QPointer<RedireCoupon> coupon = m_waiting.dequeue())
            coupon->image();
    }
    if (m_waiting.isEmpty())
        m_timer.stop();
}
