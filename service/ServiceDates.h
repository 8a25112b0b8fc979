#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times as the service writes them.
namespace ServiceDates {

// The moment a date and time on the device's clock names. A time inside the hour skipped when summer time
// begins names no moment: it reads as the moment the skipped hour ends, so that a coupon expiring then
// still expires. Invalid only for an invalid date or time.
QDateTime localMoment(QDate date, QTime time);

// "dd.MM.yyyy HH:mm:ss" on the device's clock (a coupon's expiry); invalid when the text is not one.
QDateTime fromCouponText(const QString& text);

// A date and time in GMT, read as GMT: no detour through the device's clock.
QDateTime gmtMoment(QDate date, QTime time);

} // namespace ServiceDates
