// Every request type against every way an answer can go wrong: the saved lists, the settings, the database
// rows, the cached pictures and the client's own lists stay as they were, and the window never stops for
// long. The 30-second time-out is one more column, all request types at once.
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "service/RedireServer.h"
#include "service/RequestType.h"
#include "storage/Database.h"
#include "storage/SettingsKeys.h"
#include "storage/StorageManager.h"
#include "tests/support/ScriptedService.h"
#include "tests/support/TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

namespace {

// Each value is one column of the matrix. faultyAnswer turns every value except DroppedConnection
// into a body and a status. For DroppedConnection the test calls dropConnections instead of
// scripting an answer.
enum class Fault {
    ServiceError,
    SoapFault,
    Http500Page,
    NotXmlOrJson,
    Truncated,
    EmptyBody,
    XhtmlPage,
    OtherOperation,
    HugeBody,
    DroppedConnection
};

// Builds two coupon elements with consecutive ids, and only the first carries a Url and a Version.
// For example, couponList(100) gives Id 100 with TypeId 147 and Url ending in /100, then Id 101
// with TypeId 145 and nothing more.
QString couponList(int firstId) {
    return QStringLiteral(
               "<Coupons xmlns=\"\"><Coupon Id=\"%1\" TypeId=\"147\" Url=\"http://127.0.0.1:9/%1\" "
               "Version=\"9\"/><Coupon Id=\"%2\" TypeId=\"145\"/></Coupons>")
        .arg(firstId)
        .arg(firstId + 1);
}

// A well-formed answer of the request type, as the service would send it.
QByteArray goodAnswer(int type) {
    // The operation name goes into the envelope of every SOAP answer. The four rating types
    // instead return bare JSON, which carries no envelope and never uses it.
    const QString operation = operationOfRequestType(type);
    switch (type) {
    case RequestTypeInitializeApp:
        return ScriptedService::soapEnvelope(operation, QStringLiteral("member-new"));
    case RequestTypeRegisterUser:
    case RequestTypeRegisterUserConfirm:
        return ScriptedService::soapEnvelope(
            operation,
            QStringLiteral("<Users xmlns=\"\"><user Status=\"OK\" Statustext=\"OK\" Id=\"m2\"/></Users>"));
    // The postal code update answers with an empty result, so a well-formed answer here carries
    // nothing to save.
    case RequestTypePostalCodeUpdate:
        return ScriptedService::soapEnvelope(operation, {});
    case RequestTypeGetNews:
        return ScriptedService::soapEnvelope(operation,
                                             QStringLiteral("<News xmlns=\"\"><item id=\"n9\"/></News>"));
    case RequestTypeGetStoreLocations:
        return ScriptedService::soapEnvelope(
            operation, QStringLiteral("<Stores xmlns=\"\"><stores type=\"KRV\"/><store id=\"77\" name=\"Ny\" "
                                      "location=\"1,2\"/></Stores>"));
    case RequestTypeGetCouponForFriend:
    case RequestTypeGetSplashAd:
        return ScriptedService::soapEnvelope(operation, QStringLiteral("tekst"));
    case RequestTypeGetUserInfo:
        return ScriptedService::soapEnvelope(
            operation, QStringLiteral("<Users xmlns=\"\"><user UserID=\"m3\" MobileNumber=\"87654321\" "
                                      "DateOfBirth=\"05.05.1995\" PostCode=\"9999\"/></Users>"));
    // The rating types answer in JSON, so the XML-shaped faults reach them as foreign text rather
    // than as malformed JSON.
    case RequestTypeGetRatingState:
        return R"({"RatingAvailable":true,"RatingId":5,"ShopId":77,"NoRatings":0,"RemRatings":9})";
    case RequestTypeGetRateProduct:
        return R"({"Bonus":true})";
    case RequestTypeGetRatings:
        return R"([{"ShopId":77,"ShopName":"Ny","AvRating":1.5}])";
    case RequestTypeGetStoreStatus:
        return R"({"ShopId":1,"WeekRatings":[{"WeekNr":50,"AvgRating":1,"Count":1}]})";
    // Every remaining request type is a coupon list and gets couponList(100). The ids 100 and 101
    // differ from the saved coupon with Id 1, so a snapshot would show if such an answer were ever
    // taken in.
    default:
        return ScriptedService::soapEnvelope(operation, couponList(100));
    }
}

// A well-formed answer of some other operation.
QByteArray otherOperationsAnswer(int type) {
    // Gives each type a well-formed answer belonging to a different operation. GetRatingState gets
    // RateProduct's answer, GetRatings gets StoreStatus's, and RateProduct and StoreStatus get
    // RatingState's. Promotions get the offers envelope, and every other type gets the promotions
    // envelope.
    switch (type) {
    case RequestTypeGetRatingState:
        return goodAnswer(RequestTypeGetRateProduct);
    case RequestTypeGetRatings:
        return goodAnswer(RequestTypeGetStoreStatus);
    case RequestTypeGetRateProduct:
    case RequestTypeGetStoreStatus:
        return goodAnswer(RequestTypeGetRatingState);
    case RequestTypeGetPromotions:
        return goodAnswer(RequestTypeGetOffers);
    default:
        return goodAnswer(RequestTypeGetPromotions);
    }
}

// Returns the body and writes the HTTP status through status, which must point at an int. The
// status starts at 200, and only SoapFault and Http500Page change it to 500.
QByteArray faultyAnswer(int type, Fault fault, int* status) {
    *status = 200;
    switch (fault) {
    // A normal envelope for the right operation whose result is an error element rather than data.
    // It is the only fault that is valid at every level except its content.
    case Fault::ServiceError:
        return ScriptedService::soapEnvelope(
            operationOfRequestType(type),
            QStringLiteral("<error xmlns=\"\" Id=\"7\" Message=\"Nei\" Source=\"Redire\"/>"));
    case Fault::SoapFault:
        *status = 500;
        return ScriptedService::soapFault(QStringLiteral("soap:Server"), QStringLiteral("Feil"));
    case Fault::Http500Page:
        *status = 500;
        return "<html><body><h1>500 Internal Server Error</h1></body></html>";
    case Fault::NotXmlOrJson:
        return "Service Unavailable \x01\x02 <<<";
    // Keeps the first half of the good answer, rounded down. A 301-byte answer keeps 150 bytes,
    // which cuts the XML or JSON partway through.
    case Fault::Truncated: {
        const QByteArray good = goodAnswer(type);
        return good.left(good.size() / 2);
    }
    case Fault::EmptyBody:
        return {};
    case Fault::XhtmlPage:
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><html xmlns=\"http://www.w3.org/1999/xhtml\"><head>"
               "<title>Logg inn</title></head><body><form action=\"/login\"><input name=\"user\"/></form>"
               "</body></html>";
    case Fault::OtherOperation:
        return otherOperationsAnswer(type);
    // Inserts 11 * 1024 * 1024 = 11,534,336 spaces after the first '>'. The JSON answers have no
    // '>', so indexOf gives -1, the insert position becomes 0, and the padding goes in front.
    case Fault::HugeBody: {
        QByteArray huge = goodAnswer(type);
        const QByteArray padding(11 * 1024 * 1024, ' ');
        return huge.insert(huge.indexOf('>') + 1, padding); // still its own answer, only too large to read
    }
    // The body is ignored for this fault, because the test drops the connection instead of
    // answering.
    case Fault::DroppedConnection:
        return {};
    }
    // Reached only for a value outside the listed cases, and then gives an empty body with status
    // 200.
    return {};
}

// Holds everything the matrix checks for change. The defaulted == compares every field and is used
// by the time-out test. The matrix test compares field by field so that a failure names the field
// that changed.
struct Snapshot {
    QByteArray settingsFile;
    QList<Store> stores;
    QList<BadgesData> badges;
    std::optional<RatingState> ratingState;
    QList<StoreStats> weeks;
    // Maps each file name in the picture directory to its bytes. A file that cannot be opened is
    // recorded as empty bytes.
    QMap<QString, QByteArray> pictures;
    // The client's four coupon lists are reduced to their coupon ids in order, so only membership
    // and order are compared.
    QStringList offers, loyaltyCards, promotions, rewards;
    QVariant news;
    std::optional<QVariantMap> profile;
    QString userId;

    bool operator==(const Snapshot&) const = default;
};

// An absent list and an empty list both give an empty id list, so a snapshot does not tell them
// apart.
QStringList idsOf(const std::optional<RedireCouponList>& list) {
    QStringList ids;
    for (const auto& coupon : list.value_or(RedireCouponList()))
        ids << coupon->ID();
    return ids;
}

// Synchronizes the settings before reading their file, so the bytes compared include whatever is
// still held in memory. If the file cannot be opened, settingsFile stays empty.
Snapshot takeSnapshot() {
    Snapshot snapshot;
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    settings.synchronize();
    QFile file(settings.filePath());
    if (file.open(QIODevice::ReadOnly))
        snapshot.settingsFile = file.readAll();
    Database& database = Database::shared();
    snapshot.stores = database.fetchAllStores();
    snapshot.badges = database.fetchAllBadges();
    snapshot.ratingState = database.lastRatingState();
    // Reads the weeks of store 1, the only store saveMemberState writes statistics for.
    snapshot.weeks = database.storeStats(1, true);
    // Every file in the directory returned by getImagePath for an empty argument is read into
    // pictures.
    const QDir cache(StorageManager::sharedStorageManager().getImagePath({}));
    for (const QString& name : cache.entryList(QDir::Files)) {
        QFile picture(cache.filePath(name));
        snapshot.pictures.insert(name, picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray());
    }
    RedireServer& server = RedireServer::sharedServer();
    snapshot.offers = idsOf(server.arrayOffers());
    snapshot.loyaltyCards = idsOf(server.arrayLoyaltyCards());
    snapshot.promotions = idsOf(server.arrayPromotions());
    snapshot.rewards = idsOf(server.arrayRewards());
    // An absent news list is stored as an empty ElementRecords, so absent and empty news compare
    // equal.
    snapshot.news = QVariant::fromValue(server.arrayNews().value_or(ElementRecords()));
    snapshot.profile = server.dictUserInfo();
    snapshot.userId = server.userId();
    return snapshot;
}

// Saved lists, settings, database rows and a cached picture, as a member who has used the app has them.
void saveMemberState(bool withIdentifier) {
    UserDefaults& settings = UserDefaults::standardUserDefaults();
    if (withIdentifier)
        settings.setObject(QStringLiteral("m1"), kUserIdKey);
    settings.setObject(QStringLiteral("12345678"), kPhoneKey);
    settings.setObject(QStringLiteral("01.02.1990"), kDobKey);
    settings.setObject(QStringLiteral("0301"), kPostCodeKey);
    settings.setBool(true, kConfirmedKey);
    // One cached coupon, Id 1 and TypeId 147, is saved under all four list keys. Its version entry
    // below is keyed "147_1", that is TypeId_Id, with version 1 and the same Url.
    const QVariantMap saved{{QStringLiteral("Id"), QStringLiteral("1")},
                            {QStringLiteral("TypeId"), QStringLiteral("147")},
                            {QStringLiteral("Url"), QStringLiteral("http://127.0.0.1:9/1")},
                            {QStringLiteral("Version"), QStringLiteral("1")},
                            {QStringLiteral("Expires"), QStringLiteral("31.12.2099 12:00:00")}};
    for (const QString& key :
         {kCachedOffersKey, kCachedLoyaltyCardsKey, kCachedPromotionsKey, kCachedRewardsKey})
        settings.setObject(QVariantList{saved}, key);
    settings.setObject(QVariantList{QStringLiteral("n1")}, kCachedNewsKey);
    settings.setObject(QVariantMap{{QStringLiteral("147_1"),
                                    QVariantMap{{kVersionNumberKey, 1},
                                                {kImageUrlKey, QStringLiteral("http://127.0.0.1:9/1")}}}},
                       kVersionDictionaryKey);
    // Settings are written out before the picture is saved.
    settings.synchronize();
    // The picture bytes are the text "picture", not a real image. They only need to be compared
    // byte for byte.
    StorageManager::sharedStorageManager().saveImage("picture", QStringLiteral("http://127.0.0.1:9/1"));

    Database& database = Database::shared();
    // One ratable store with storeID 1 and title Sentrum. The rating state, badge and week rows
    // saved below all sit next to this store in the database snapshot.
    QList<Store> stores{Store{}};
    stores[0].storeID = 1;
    stores[0].title = QStringLiteral("Sentrum");
    stores[0].isRatable = true;
    database.saveStores(stores);
    QList<BadgesData> badges{BadgesData{0, 1, 147, true}};
    database.saveBadges(badges);
    RatingState state;
    state.ratingAvailable = true;
    state.remRatings = 3;
    database.saveRatingState(state);
    QList<StoreStats> weeks{StoreStats{0, 1, 40, 3.5, 4}};
    database.saveStoreStats(weeks);
}

// Calls the client method that sends a request of the given type. The type numbers not named here
// are list requests, sent through requestDataOfType.
void sendRequest(RedireServer& server, int type) {
    switch (type) {
    case RequestTypeInitializeApp:
        return; // sent when the client was made
    case RequestTypeRegisterUser:
        server.registerUserWithMobile(QStringLiteral("12345678"), QStringLiteral("01.02.1990"),
                                      QStringLiteral("0301"));
        return;
    case RequestTypeRegisterUserConfirm:
        server.completeRegistrationWithMobile(QStringLiteral("12345678"), QStringLiteral("01.02.1990"),
                                              QStringLiteral("0301"), QStringLiteral("1234"));
        return;
    case RequestTypePostalCodeUpdate:
        server.updateUserPostalCode(QStringLiteral("0150"));
        return;
    case RequestTypeGetStoreLocations:
        server.getStoresLocationsForType(QStringLiteral("KRV"));
        return;
    case RequestTypeGetCouponForFriend:
        server.getCouponForFriend(QStringLiteral("1"));
        return;
    case RequestTypeGetRatingState:
        server.requestRatingState();
        return;
    case RequestTypeGetRateProduct:
        server.requestRateProductWithRatingId(5, 3, 1);
        return;
    case RequestTypeGetRatings:
        server.requestRatings();
        return;
    case RequestTypeGetStoreStatus:
        server.requestStoreStats(1);
        return;
    default:
        server.requestDataOfType(type);
        return;
    }
}

} // namespace

// Lets Fault be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Fault)

class TestFaultMatrix : public QObject {
    Q_OBJECT

private slots:
    // Adds one row for every type from RequestTypeInitializeApp to RequestTypeGetStoreStatus, once
    // for each of the ten faults. Each row is named by operation name plus type number and the
    // fault's text. A type outside that numeric range gets no rows.
    void brokenAnswersChangeNothing_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<Fault>("fault");
        const QList<std::pair<Fault, const char*>> faults = {
            {Fault::ServiceError, "service error"}, {Fault::SoapFault, "SOAP fault"},
            {Fault::Http500Page, "HTTP 500 page"},  {Fault::NotXmlOrJson, "not XML or JSON"},
            {Fault::Truncated, "truncated"},        {Fault::EmptyBody, "empty body"},
            {Fault::XhtmlPage, "XHTML page"},       {Fault::OtherOperation, "another operation's answer"},
            {Fault::HugeBody, "huge body"},         {Fault::DroppedConnection, "dropped connection"}};
        for (int type = RequestTypeInitializeApp; type <= RequestTypeGetStoreStatus; ++type) {
            for (const auto& [fault, name] : faults)
                QTest::addRow("%s, %s", qPrintable(operationOfRequestType(type) + QString::number(type)),
                              name)
                    << type << fault;
        }
    }
    void brokenAnswersChangeNothing() {
        QFETCH(int, type);
        QFETCH(Fault, fault);
        TestHome home;
        ScriptedService service;
        // Only the InitializeApp rows start without a saved member id.
        saveMemberState(type != RequestTypeInitializeApp);
        const QString operation = operationOfRequestType(type);
        // A dropped connection is set up on the service side. Every other fault is scripted as a
        // body and status for the operation.
        if (fault == Fault::DroppedConnection) {
            service.dropConnections(operation);
        } else {
            int status = 200;
            const QByteArray body = faultyAnswer(type, fault, &status);
            service.answer(operation, body, status);
        }
        DebugLog::Capture log;
        RedireServer& server = RedireServer::sharedServer();
        // Loads the saved lists into the client, then sets its news to the single record n1. That
        // matches the news entry saveMemberState cached.
        server.loadDataFromCaches();
        server.setArrayNews(ElementRecords{{{QStringLiteral("id"), QStringLiteral("n1")}}});
        // A postal code update that fails leaves everything as before it was asked for; the registration
        // requests save what the member typed when they are sent.
        Snapshot before = takeSnapshot();
        sendRequest(server, type);
        if (type != RequestTypePostalCodeUpdate)
            before = takeSnapshot();

        // A 5 ms timer records the longest gap between ticks. lastTick starts at 0, so the first
        // gap is measured from clock.start. For example, ticks at 5 ms and then 1,300 ms set
        // longestPause to 1,295, which fails the 1,000 ms check below.
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestPause = 0;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            longestPause = std::max(longestPause, clock.elapsed() - lastTick);
            lastTick = clock.elapsed();
        });
        watch.start();
        // Waits until the service has seen at least one request for the operation, so the fault
        // was really delivered.
        QVERIFY(service.waitForRequests(operation, 1));
        // Then waits up to 10 s for the client to have no connection in flight.
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionsInFlight(), 0, 10000);
        // Runs the event loop 20 ms more, so work queued as the last connection finished runs
        // before the second snapshot.
        QTest::qWait(20);
        QVERIFY2(longestPause < 1000, qPrintable(QString::number(longestPause)));

        const Snapshot after = takeSnapshot();
        // Compared one field at a time so that a failure reports which kind of saved state
        // changed.
        QCOMPARE(after.settingsFile, before.settingsFile);
        QCOMPARE(after.stores, before.stores);
        QCOMPARE(after.badges, before.badges);
        QCOMPARE(after.ratingState, before.ratingState);
        QCOMPARE(after.weeks, before.weeks);
        QCOMPARE(after.pictures, before.pictures);
        QCOMPARE(after.offers, before.offers);
        QCOMPARE(after.loyaltyCards, before.loyaltyCards);
        QCOMPARE(after.promotions, before.promotions);
        QCOMPARE(after.rewards, before.rewards);
        QCOMPARE(after.news, before.news);
        QCOMPARE(after.profile, before.profile);
        QCOMPARE(after.userId, before.userId);
    }

    // The answer that never comes: every request type at once, each failing at its 30-second time-out.
    void timedOutRequestsChangeNothing() {
        TestHome home;
        ScriptedService service;
        saveMemberState(true);
        RedireServer& server = RedireServer::sharedServer();
        server.loadDataFromCaches();
        // Withholds the answers of every operation in the range, so each request can only end by
        // its time-out.
        for (int type = RequestTypeInitializeApp; type <= RequestTypeGetStoreStatus; ++type)
            service.withholdAnswers(operationOfRequestType(type));
        // Taken before anything is sent. That is why the loop below leaves out the two
        // registration requests, which save what the member typed as soon as they are sent.
        const Snapshot before = takeSnapshot();
        server.sendRequestForUserId();
        for (int type = RequestTypeRegisterUser; type <= RequestTypeGetStoreStatus; ++type) {
            if (type != RequestTypeRegisterUser && type != RequestTypeRegisterUserConfirm)
                sendRequest(server, type);
        }
        // Checks that all requests are out at once before any time-out fires. That puts every
        // failure in the same 30-second window.
        QCOMPARE(server.connectionsInFlight(), 16);
        // The 40,000 ms limit leaves 10 s beyond the 30-second request time-out.
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionsInFlight(), 0, 40000);
        const Snapshot after = takeSnapshot();
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
