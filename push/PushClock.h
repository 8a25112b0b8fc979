#pragma once

#include <QDateTime>

#include <functional>

// The time the push-open statistics go by: the system clock unless a test sets its own.
namespace PushClock {

QDateTime now();
// An empty function gives the system clock back.
void setNow(std::function<QDateTime()> now);

} // namespace PushClock
