/*
 * Tests for LocationManager and its static helpers, using a shared authorization status that each
 * test sets through LocationServices, and a Configuration that decides whether positions come from
 * fixed coordinates or from an NMEA file. A recording delegate collects the locations, error codes
 * and status changes the manager reports, and QTRY macros run the event loop until they arrive,
 * since errors and positions are expected to come only after startUpdatingLocation() returns.
 * Permission questions appear as AlertView alerts, which the tests answer by button index and
 * which cleanup dismisses.
 */
#include "platform/core/Configuration.h"
#include "platform/core/StringTable.h"
#include "platform/maps/LocationManager.h"
#include "platform/widgets/AlertView.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Records each callback in arrival order, so tests can compare the whole sequence as well as its
// contents.
class Delegate : public LocationManagerDelegate {
public:
    QList<LocationCoordinate> locations;
    QList<int> errorCodes;
    QList<AuthorizationStatus> statuses;

    void locationManagerDidUpdateLocations(LocationManager*, const LocationCoordinate& location) override {
        locations.append(location);
    }
    void locationManagerDidFailWithError(LocationManager*, const Error& error) override {
        errorCodes.append(error.code);
    }
    void locationManagerDidChangeAuthorizationStatus(LocationManager*, AuthorizationStatus status) override {
        statuses.append(status);
    }
};

// Dismisses each alert that is visible now with the same button, which answers a permission
// question or closes an error alert.
void answerEveryAlert(int buttonIndex) {
    for (AlertView* alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(buttonIndex);
}

// Tolerance for coordinates that have gone through parsing or floating-point conversion.
bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

} // namespace

class TestLocationManager : public QObject {
    Q_OBJECT
private slots:
    // Resets the configuration and grants access before each test, so a status or position set by
    // one test does not reach the next.
    void init() {
        Configuration::setCurrent(Configuration());
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
    }
    // Closes alerts left by a test, since the next test counts the visible alerts.
    void cleanup() { answerEveryAlert(0); }

    void disabledErrorOnlyWhenDenied_data() {
        QTest::addColumn<AuthorizationStatus>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("denied") << AuthorizationStatus::Denied << true;
        QTest::newRow("authorized") << AuthorizationStatus::AuthorizedWhenInUse << false;
        QTest::newRow("not determined") << AuthorizationStatus::NotDetermined << false;
        QTest::newRow("restricted") << AuthorizationStatus::Restricted << false;
    }
    // Only Denied shows the alert; it must have a localized title and message, a single OK button
    // and no delegate.
    void disabledErrorOnlyWhenDenied() {
        QFETCH(AuthorizationStatus, status);
        QFETCH(bool, shown);
        LocationServices::shared().setAuthorizationStatus(status);
        LocationManager::showDisabledError();
        QCOMPARE(AlertView::visibleAlerts().size(), shown ? 1 : 0);
        if (!shown)
            return;
        const AlertView* alert = AlertView::visibleAlerts().first();
        QCOMPARE(alert->title(), localizedString(QStringLiteral("location.accessDenied.title")));
        QCOMPARE(alert->message(), localizedString(QStringLiteral("location.accessDenied.message")));
        QCOMPARE(alert->buttonTitles(), QStringList{localizedString(QStringLiteral("ok"))});
        QVERIFY(!alert->title().isEmpty() && !alert->message().isEmpty());
        QVERIFY(!alert->delegate());
    }

    void deniedAccessFailsWithCodeOneAfterTheCall() {
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::Denied);
        LocationManager manager;
        Delegate delegate;
        manager.setDelegate(&delegate);
        manager.startUpdatingLocation();
        // Checked right after the call: the error must not be delivered synchronously.
        QVERIFY(delegate.errorCodes.isEmpty());
        QTRY_COMPARE(delegate.errorCodes, QList<int>{LocationErrorDenied});
        QVERIFY(delegate.locations.isEmpty());
    }

    void theConfiguredPositionIsReported() {
        Configuration configuration;
        configuration.latitude = 63.4305;
        configuration.longitude = -10.3951;
        Configuration::setCurrent(configuration);
        LocationManager manager;
        Delegate delegate;
        manager.setDelegate(&delegate);
        manager.startUpdatingLocation();
        QTRY_VERIFY(!delegate.locations.isEmpty());
        QVERIFY(near(delegate.locations.first().latitude, 63.4305));
        QVERIFY(near(delegate.locations.first().longitude, -10.3951));
        QVERIFY(near(manager.location().latitude, 63.4305));
    }

    // NMEA gives degrees and minutes: 5954.6660 N is 59 + 54.666/60 = 59.9111, and 01045.0180 E is
    // 10 + 45.018/60 = 10.7503.
    void anNmeaFileIsReplayed() {
        QTemporaryDir directory;
        const QString path = directory.filePath(QStringLiteral("walk.nmea"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$GPRMC,120000.000,A,5954.6660,N,01045.0180,E,0.0,0.0,121226,,*06\r\n");
        file.close();
        Configuration configuration;
        configuration.usesFixedLocation = false;
        configuration.nmeaFile = path;
        Configuration::setCurrent(configuration);
        LocationManager manager;
        Delegate delegate;
        manager.setDelegate(&delegate);
        manager.startUpdatingLocation();
        QTRY_VERIFY(!delegate.locations.isEmpty());
        QVERIFY(near(delegate.locations.first().latitude, 59.9111));
        QVERIFY(near(delegate.locations.first().longitude, 10.7503));
    }

    // A file that cannot be read reports LocationErrorLocationUnknown, not LocationErrorDenied.
    void aMissingNmeaFileFailsWithoutDenying() {
        Configuration configuration;
        configuration.usesFixedLocation = false;
        configuration.nmeaFile = QStringLiteral("/nonexistent/walk.nmea");
        Configuration::setCurrent(configuration);
        LocationManager manager;
        Delegate delegate;
        manager.setDelegate(&delegate);
        manager.startUpdatingLocation();
        QTRY_COMPARE(delegate.errorCodes, QList<int>{LocationErrorLocationUnknown});
    }

    void theQuestionDecidesAndUpdatesFollow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<AuthorizationStatus>("status");
        QTest::newRow("allowed") << 1 << AuthorizationStatus::AuthorizedWhenInUse;
        QTest::newRow("refused") << 0 << AuthorizationStatus::Denied;
    }
    // Two requests must show a single question. Updates wait for the answer, then follow from it:
    // button 1 allows and button 0 refuses. The status change is reported once, followed by either
    // a position or a denied error.
    void theQuestionDecidesAndUpdatesFollow() {
        QFETCH(int, answer);
        QFETCH(AuthorizationStatus, status);
        LocationServices::shared().setAuthorizationStatus(AuthorizationStatus::NotDetermined);
        LocationManager manager;
        Delegate delegate;
        manager.setDelegate(&delegate);
        manager.requestWhenInUseAuthorization();
        manager.requestWhenInUseAuthorization();
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        manager.startUpdatingLocation();
        QTest::qWait(50);
        QVERIFY(delegate.locations.isEmpty() && delegate.errorCodes.isEmpty()); // waiting for the answer

        answerEveryAlert(answer);
        QCOMPARE(LocationManager::authorizationStatus(), status);
        QCOMPARE(delegate.statuses, QList<AuthorizationStatus>{status});
        if (status == AuthorizationStatus::Denied)
            QTRY_COMPARE(delegate.errorCodes, QList<int>{LocationErrorDenied});
        else
            QTRY_COMPARE(delegate.locations.size(), 1);
    }
};

QTEST_MAIN(TestLocationManager)
#include "tst_locationmanager.moc"
