/*
 * Turns the service's date and time texts into QDateTime values. A local date and time that the
 * device's clock skips is moved forward to the instant at which the skipped stretch ends.
 * fromCouponText parses its text and then relies on localMoment, while gmtMoment keeps GMT values
 * off the local clock.
 */
#include "service/ServiceDates.h"

#include <QTimeZone>

namespace ServiceDates {

QDateTime localMoment(QDate date, QTime time) {
    const QDateTime moment(date, time);
    // Invalid input is passed on as it is. A time that survives the round trip through the local
    // clock unchanged needs no adjustment.
    if (!date.isValid() || !time.isValid() ||
        (moment.isValid() && moment.date() == date && moment.time() == time))
        return moment;
    // Find the transition whose skipped stretch of wall-clock time holds this one.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    // The wall time is treated as UTC so that it can be compared with transition instants shifted
    // by their offsets. Transitions are searched from one day before to one day after.
    const QDateTime wall(date, time, QTimeZone::utc());
    for (QTimeZone::OffsetData transition = zone.nextTransition(wall.addDays(-1));
         transition.atUtc.isValid() && transition.atUtc < wall.addDays(1);
         transition = zone.nextTransition(transition.atUtc)) {
        const int offsetBefore = zone.offsetFromUtc(transition.atUtc.addSecs(-1));
        const QDateTime skippedFrom = transition.atUtc.addSecs(offsetBefore);
        // Example: at a change from +1h to +2h at 01:00 UTC, the skipped wall time runs from 02:00
        // to 03:00. A time of 02:30 falls inside it and becomes the transition instant, which is
        // 03:00 local.
        const QDateTime skippedUntil = transition.atUtc.addSecs(transition.offsetFromUtc);
        if (skippedFrom <= wall && wall < skippedUntil)
            return transition.atUtc.toLocalTime();
    }
    return moment;
}

// The date and the time are split at the first space after trimming; text with no space is
// invalid.
QDateTime fromCouponText(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {};
    const QDate date = QDate::fromString(trimmed.left(space), QStringLiteral("dd.MM.yyyy"));
    const QTime time = QTime::fromString(trimmed.mid(space + 1), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return {};
    return localMoment(date, time);
}

QDateTime gmtMoment(QDate date, QTime time) {
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, QTimeZone::utc());
}

} // namespace ServiceDates
