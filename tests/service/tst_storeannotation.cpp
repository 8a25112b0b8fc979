/*
 * Checks how a StoreAnnotation reads a store record given as a map of string keys. An empty record
 * gives empty texts, no wash and a zero coordinate and rating; name and address serve as title and
 * subtitle, and the "location" text is split on its comma into latitude and longitude. The
 * location rows pin down which malformed texts fall back to zero for one part and which for both.
 */
#include "service/StoreAnnotation.h"

#include <QTest>

class TestStoreAnnotation : public QObject {
    Q_OBJECT

private slots:
    void emptyAnnotation() {
        const StoreAnnotation annotation;
        QVERIFY(annotation.name().isEmpty() && annotation.phone().isEmpty() &&
                annotation.address().isEmpty());
        QCOMPARE(annotation.coordinate(), LocationCoordinate{});
        QVERIFY(!annotation.isWashAvailable());
        QCOMPARE(annotation.storeRating(), 0.0f);
    }

    void fromStoreRecord() {
        const StoreAnnotation annotation({{"name", "Korvo Majorstuen"},
                                          {"address", "Bogstadveien 1, 0355 Oslo"},
                                          {"telephone", "22 00 00 00"},
                                          {"wash", "TRUE"},
                                          {"location", "59.91,10.75"}});
        QCOMPARE(annotation.title(), "Korvo Majorstuen");
        QCOMPARE(annotation.subtitle(), "Bogstadveien 1, 0355 Oslo");
        QCOMPARE(annotation.phone(), "22 00 00 00");
        QVERIFY(annotation.isWashAvailable());
        QCOMPARE(annotation.coordinate(), (LocationCoordinate{59.91, 10.75}));
    }

    void recordWithoutTelephoneOrWash() {
        // A lowercase "true" does not count as wash available while "TRUE" does, so the comparison
        // is case-sensitive; no telephone key gives an empty phone.
        const StoreAnnotation annotation({{"name", "Korvo"}, {"wash", "true"}});
        QVERIFY(annotation.phone().isEmpty());
        QVERIFY(!annotation.isWashAvailable());
    }

    void location_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        // A text with exactly two comma parts is read part by part, allowing spaces, a sign and
        // trailing letters, with an unreadable or empty part giving 0. Any other number of parts
        // gives 0 for both, so "59,91,10.75" splits into three, and values that are not finite
        // also give 0.
        QTest::newRow("space after the comma") << "59.91, 10.75" << 59.91 << 10.75;
        QTest::newRow("negative and signed") << " -33.5,+151.25" << -33.5 << 151.25;
        QTest::newRow("trailing text is ignored") << "59.91N,10.75E" << 59.91 << 10.75;
        QTest::newRow("not a number reads as 0") << "north,10.75" << 0.0 << 10.75;
        QTest::newRow("empty part") << "59.91," << 59.91 << 0.0;
        QTest::newRow("no location") << "" << 0.0 << 0.0;
        QTest::newRow("one part") << "59.91" << 0.0 << 0.0;
        QTest::newRow("three parts") << "59.91,10.75,3" << 0.0 << 0.0;
        QTest::newRow("decimal comma splits into three") << "59,91,10.75" << 0.0 << 0.0;
        QTest::newRow("not finite") << "nan,inf" << 0.0 << 0.0;
    }
    void location() {
        QFETCH(QString, location);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const StoreAnnotation annotation({{"location", location}});
        QCOMPARE(annotation.coordinate(), (LocationCoordinate{latitude, longitude}));
    }
};

// No application object is made, since nothing here needs an event loop or fonts.
QTEST_APPLESS_MAIN(TestStoreAnnotation)
#include "tst_storeannotation.moc"
