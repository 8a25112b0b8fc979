// Runs with TZ=Europe/Oslo (see CMakeLists.txt): summer time begins there at 02:00 on 31.03.2024.
#include "platform/core/UserDefaults.h"
#include "service/RedireCoupon.h"
#include "service/RedireServer.h"
#include "service/ServiceDates.h"
#include "storage/SettingsKeys.h"
#include "tests/support/TestHome.h"

#include <QTimeZone>
#include <QtTest>

class TestServiceDates : public QObject {
    Q_OBJECT

private slots:
    // Every expected UTC value below assumes Oslo's offsets, so the suite stops at once under any
    // other system zone.
    void initTestCase() { QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/Oslo")); }

    void couponExpiry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        const auto utc = [](int day, int month, int hour, int minute) {
            return QDateTime(QDate(2024, month, day), QTime(hour, minute), QTimeZone::utc());
        };
        // Oslo is UTC+1 in winter and UTC+2 in summer, so 12:00 local reads as 11:00 and 10:00
        // UTC.
        QTest::newRow("winter time") << "15.01.2024 12:00:00" << utc(15, 1, 11, 0);
        QTest::newRow("summer time") << "15.06.2024 12:00:00" << utc(15, 6, 10, 0);
        // On 31.03.2024 local clocks jump from 02:00 to 03:00; a time inside that hour reads as
        // the hour's end, 03:00 local, which is 01:00 UTC, the same moment as 02:00 and 03:00.
        QTest::newRow("in the skipped hour: when it ends") << "31.03.2024 02:30:00" << utc(31, 3, 1, 0);
        QTest::newRow("first moment of the skipped hour") << "31.03.2024 02:00:00" << utc(31, 3, 1, 0);
        QTest::newRow("right after it") << "31.03.2024 03:00:00" << utc(31, 3, 1, 0);
        // An impossible date and a date without a time both read as invalid, and the coupon's
        // expiry is invalid for them too.
        QTest::newRow("not a date") << "31.02.2024 02:30:00" << QDateTime();
        QTest::newRow("date only") << "31.03.2024" << QDateTime();
    }
    void couponExpiry() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        const QDateTime read = ServiceDates::fromCouponText(text);
        QCOMPARE(read.isValid(), moment.isValid());
        // Compared in UTC, so the zone the read value carries does not matter.
        if (moment.isValid())
            QCOMPARE(read.toUTC(), moment);
        RedireCoupon coupon({{QStringLiteral("Expires"), text}});
        QCOMPARE(coupon.expirationDate().isValid(), moment.isValid());
    }

    // The cached card's expiry, 31.03.2024 02:30, reads as 01:00 UTC that day, as in couponExpiry;
    // after cleanupCache the cached list must be empty.
    void savedCouponExpiringInTheSkippedHourIsDropped() {
        TestHome home;
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("m1"), kUserIdKey);
        UserDefaults::standardUserDefaults().setObject(
            QVariantList{QVariantMap{{QStringLiteral("Id"), QStringLiteral("1")},
                                     {QStringLiteral("Expires"), QStringLiteral("31.03.2024 02:30:00")}}},
            kCachedLoyaltyCardsKey);
        RedireServer::sharedServer().cleanupCache(kCachedLoyaltyCardsKey);
        QVERIFY(UserDefaults::standardUserDefaults().arrayForKey(kCachedLoyaltyCardsKey).isEmpty());
    }

    // gmtMoment joins the date and time in UTC, so an hour the local zone skips still gives that
    // exact time.
    void gmtTimesIgnoreTheDeviceClock() {
        // 02:30 does not exist in Oslo that night, but it does in GMT.
        QCOMPARE(ServiceDates::gmtMoment(QDate(2024, 3, 31), QTime(2, 30)),
                 QDateTime(QDate(2024, 3, 31), QTime(2, 30), QTimeZone::utc()));
    }
};

QTEST_MAIN(TestServiceDates)
#include "tst_servicedates.moc"
