// The service client against the simulated coupon service, over real HTTP: what a member does in one visit.
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireNotifications.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "tests/support/NotificationSpy.h"
#include "tests/support/SimulatedService.h"
#include "tests/support/TestHome.h"

#include <QtTest>

#include <memory>

namespace {
const QString mobile = QStringLiteral("98765432");
const QString birthday = QStringLiteral("01.02.1990");

QSet<int> typesOf(const RedireCouponList& coupons) {
    QSet<int> types;
    for (const auto& coupon : coupons)
        types.insert(coupon->type());
    return types;
}
} // namespace

class TestRedireServerWithSimulator : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a fresh TestHome and SimulatedService, then waits until the shared
    // server reports ready. The server is a singleton that outlives each test, so every test
    // starts only once it can take requests.
    void init() {
        m_home = std::make_unique<TestHome>();
        m_service = std::make_unique<SimulatedService>();
        QTRY_VERIFY(RedireServer::sharedServer().isServerReady());
    }
    // Tears down in the reverse order of init: the simulated service goes before the home it was
    // created after.
    void cleanup() {
        m_service.reset();
        m_home.reset();
    }

    // Walks one member's registration: ask for a code, try a wrong one, confirm with the right
    // one, update the postal code, then log out.
    void registersWithTheVerificationCode() {
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy codeSent(RedireVerificationCodeSentNotification);
        NotificationSpy userInfo(RedireGetUserInfoNotification);
        server.registerUserWithMobile(mobile, birthday, QString());
        QVERIFY(codeSent.wait());
        // The code-sent notification must carry a non-empty string object; the user is still
        // unregistered until a code is confirmed.
        QVERIFY(!codeSent.last().object.toString().isEmpty());
        QVERIFY(!server.isUserRegistered());
        // Reads the code the simulator issued for this mobile directly, so the test needs no
        // outside channel; it must be six characters.
        const QString code = (*m_service)->verificationCode(mobile);
        QCOMPARE(code.size(), 6);

        // Any six-digit value other than the issued one will do. If the code is 000000, 111111 is
        // used; for any other code, such as 482913, 000000 is used.
        const QString wrongCode =
            code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        server.completeRegistrationWithMobile(mobile, birthday, QString(), wrongCode);
        // The rejected code is expected to produce a second code-sent notification on the same
        // spy, and the user stays unregistered.
        QVERIFY(codeSent.wait(2));
        QVERIFY(!server.isUserRegistered());

        server.completeRegistrationWithMobile(mobile, birthday, QString(), code);
        QVERIFY(codeSent.wait(3));
        QVERIFY(server.isUserRegistered());
        // After the right code, the user info arrives. The confirmed flag and phone end up in
        // UserDefaults, and the birthday in the server's user-info dictionary.
        QVERIFY(userInfo.wait());
        QVERIFY(UserDefaults::standardUserDefaults().boolForKey(kConfirmedKey));
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(kPhoneKey), mobile);
        QCOMPARE(server.dictUserInfo()->value(kDobKey).toString(), birthday);

        NotificationSpy updated(RedireUserUpdatedNotification);
        // The call must report true, and the new postal code is checked in UserDefaults only after
        // the updated notification has come.
        QVERIFY(server.updateUserPostalCode(QStringLiteral("0150")));
        QVERIFY(updated.wait());
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(kPostCodeKey), QStringLiteral("0150"));

        // Logging out must clear registration, the user info and the confirmed flag. Readiness is
        // polled because it returns only after a delay.
        server.logOut();
        QVERIFY(!server.isUserRegistered());
        QTRY_VERIFY(server.isServerReady());
        QVERIFY(!server.dictUserInfo());
        QVERIFY(!UserDefaults::standardUserDefaults().boolForKey(kConfirmedKey));
    }

    void fetchesEveryList() {
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy all(RedireAllCouponsNotification);
        NotificationSpy loyalty(RedireLoyaltyCardsNotification);
        NotificationSpy offers(RedireOffersNotification);
        NotificationSpy promotions(RedirePromotionsNotification);
        NotificationSpy rewards(RedireRewardsNotification);
        NotificationSpy news(RedireNewsNotification);
        NotificationSpy splash(RedireSplashAdNotification);
        // All seven requests go out before any spy waits, so the answers may arrive in any order;
        // each spy then waits for its own notification.
        for (const int type :
             {RequestTypeGetAllCoupons, RequestTypeGetLoyaltyCards, RequestTypeGetOffers,
              RequestTypeGetPromotions, RequestTypeGetRewards, RequestTypeGetNews, RequestTypeGetSplashAd})
            server.requestDataOfType(type);
        for (const NotificationSpy* spy : {&all, &loyalty, &offers, &promotions, &rewards, &news, &splash})
            QVERIFY(spy->wait());

        // Type values are compared as sets, so order and repeats in the lists do not matter.
        QCOMPARE(typesOf(*server.arrayOffers()), (QSet<int>{147, 148}));
        QCOMPARE(typesOf(*server.arrayPromotions()), (QSet<int>{143, 144}));
        QCOMPARE(typesOf(*server.arrayLoyaltyCards()), QSet<int>{145});
        QVERIFY(!server.arrayRewards()->isEmpty());
        QVERIFY(!server.arrayNews()->isEmpty());
        QVERIFY(QUrl(splash.last().object.toString()).isValid());
        // Fetching must leave at least one new badge counted in the database for type 145.
        QVERIFY(Database::shared().countNewBadges({145}) > 0);

        NotificationSpy giveAway(RedireCouponForFriendNotification);
        // Uses the first offer's ID, which is present because the comparison above needs a
        // non-empty offers list.
        server.getCouponForFriend(server.arrayOffers()->first()->ID());
        QVERIFY(giveAway.wait());
        QVERIFY(!giveAway.last().object.toString().isEmpty());
    }

    // Two store types are requested back to back, and the spy waits for two notifications. Each
    // carries its type and a non-empty annotation list whose first latitude is above 57.
    void readsStoreLocations() {
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy spy(RedireStoreLocationsNotification);
        server.getStoresLocationsForType(QStringLiteral("KRV"));
        server.getStoresLocationsForType(QStringLiteral("BRENNOR"));
        QVERIFY(spy.wait(2));
        QStringList types;
        for (const Notification& notification : spy.notifications()) {
            types << notification.userInfo.value(StoreTypeKey).toString();
            const auto annotations =
                notification.userInfo.value(StoresAnnotationArrayKey).value<QList<StoreAnnotation>>();
            QVERIFY(!annotations.isEmpty());
            QVERIFY(annotations.first().coordinate().latitude > 57);
        }
        // Answers may arrive in either order, so the collected types are sorted before comparison.
        types.sort();
        QCOMPARE(types, (QStringList{"BRENNOR", "KRV"}));
        // The database holds at least as many stores as the server's in-memory array.
        QVERIFY(Database::shared().fetchAllStores().size() >= server.arrayStoreLocations().size());
    }

    // Chains the rating calls: the allowance read from the database after the state request
    // supplies the rating and shop IDs for every later request.
    void ratesACup() {
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy state(RedireRatingStateNotification);
        server.requestRatingState();
        QVERIFY(state.wait());
        const std::optional<RatingState> allowance = Database::shared().lastRatingState();
        QVERIFY(allowance && allowance->ratingAvailable);
        QVERIFY(allowance->epochTTL > allowance->epoch);

        NotificationSpy rated(RedireRateProductNotification);
        server.requestRateProductWithRatingId(allowance->ratingId, 5, allowance->shopId);
        QVERIFY(rated.wait());
        // A rating of 5 must come back as a map that contains a Bonus entry.
        QVERIFY(rated.last().object.toMap().contains(QStringLiteral("Bonus")));

        NotificationSpy ratings(RedireRatingsNotification);
        server.requestRatings();
        QVERIFY(ratings.wait());
        QVERIFY(!Database::shared().ratableStores().isEmpty());

        NotificationSpy stats(RedireStoreStatsNotification);
        server.requestStoreStats(allowance->shopId);
        QVERIFY(stats.wait());
        QVERIFY(!Database::shared().storeStats(allowance->shopId, false).isEmpty());
    }

    // One row per simulated fault kind, each paired with the start of the log line it must
    // produce.
    void faultsLeaveTheListsAsTheyWere_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("logStart");
        QTest::newRow("service error") << int(SimulatedFault::Kind::ServiceError) << "Error (";
        QTest::newRow("soap fault") << int(SimulatedFault::Kind::SoapFault) << "Fault: ";
        QTest::newRow("html page") << int(SimulatedFault::Kind::HtmlError)
                                   << "Connection error: HTTP status 500";
        QTest::newRow("garbage") << int(SimulatedFault::Kind::Garbage)
                                 << "GetOffers: the answer is not well-formed";
        QTest::newRow("dropped connection")
            << int(SimulatedFault::Kind::DropConnection) << "Connection error: ";
    }
    // A clean fetch first fixes the offer count. Then GetOffers is made to fail, and the second
    // fetch must log the expected line. It must also post no second offers notification and leave
    // the count unchanged.
    void faultsLeaveTheListsAsTheyWere() {
        QFETCH(int, kind);
        QFETCH(QString, logStart);
        RedireServer& server = RedireServer::sharedServer();
        NotificationSpy offers(RedireOffersNotification);
        server.requestDataOfType(RequestTypeGetOffers);
        QVERIFY(offers.wait());
        const qsizetype count = server.arrayOffers()->size();

        // Capture starts before the faulty request, so its log lines are recorded.
        DebugLog::Capture log;
        (*m_service)->setFault(QStringLiteral("GetOffers"), SimulatedFault{SimulatedFault::Kind(kind)});
        server.requestDataOfType(RequestTypeGetOffers);
        // A failed request posts nothing to wait on, so the test polls until no connection is in
        // flight.
        QTRY_COMPARE(server.connectionsInFlight(), 0);
        QCOMPARE(offers.count(), 1);
        QCOMPARE(server.arrayOffers()->size(), count);
        // On failure, the message prints every captured line so the mismatch can be seen.
        QVERIFY2(std::any_of(log.lines().cbegin(), log.lines().cend(),
                             [&](const QString& line) { return line.startsWith(logStart); }),
                 qPrintable(log.lines().join(QLatin1Char('\n'))));
    }

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<SimulatedService> m_service;
};

QTEST_MAIN(TestRedireServerWithSimulator)
#include "tst_redireserver_sim.moc"
