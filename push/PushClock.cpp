/*
 * Returns the time from a settable function kept in one static, or the system's UTC clock while
 * that function is empty.
 */
#include "push/PushClock.h"

namespace PushClock {

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> function;
    return function;
}
} // namespace

QDateTime now() {
    return source() ? source()() : QDateTime::currentDateTimeUtc();
}

void setNow(std::function<QDateTime()> now) {
    source() = std::move(now);
}

} // namespace PushClock
