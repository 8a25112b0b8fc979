/*
 * Keeps one client of the coupon service for the whole process, made and started on first use,
 * with the member's session read from the saved settings. Until the session has an identifier,
 * every request except InitializeApp is held, then sent again with the new identifier filled in. A
 * request equal to one still under way joins it rather than opening a second transfer. Each
 * transfer callback takes its entry out of m_connections, and m_answers then runs the handling
 * once per caller. Handling goes through service error, SOAP fault and HTTP status checks before
 * dispatch hands the answer to the parse operation of its request type; every other outcome ends
 * in requestFailed.
 */
#include "service/RedireServer.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/Application.h"
#include "service/ConnectionStorage.h"
#include "service/RedireManager.h"
#include "service/RedireNotifications.h"
#include "service/RequestType.h"
#include "storage/SettingsKeys.h"

#include <QHash>

namespace {

// A function-local static, made on the first call. sharedServer fills it and resetSharedServer
// empties it.
std::unique_ptr<RedireServer>& sharedInstance() {
    static std::unique_ptr<RedireServer> instance;
    return instance;
}

// Above this the answer is refused unread; the largest answers the service sends are far smaller.
constexpr qsizetype kLargestAnswer = 10 * 1024 * 1024;

// For example, 0 and 204 pass, while 302 and 500 fail.
bool isSuccessStatus(int statusCode) {
    // Status 0: a transfer without HTTP status (a local file in tests) has nothing to report.
    return statusCode == 0 || (statusCode >= 200 && statusCode < 300);
}

} // namespace

// The instance is stored before start runs, so a call to sharedServer made during start finds this
// client instead of making a second one.
RedireServer& RedireServer::sharedServer() {
    std::unique_ptr<RedireServer>& instance = sharedInstance();
    if (!instance) {
        instance.reset(new RedireServer);
        instance->start();
    }
    return *instance;
}

// The next sharedServer call builds and starts a new client, which reads the saved session again.
void RedireServer::resetSharedServer() {
    sharedInstance().reset();
}

RedireServer::RedireServer() = default;

RedireServer::~RedireServer() = default;

// The member is registered only by the saved confirmation flag. Readiness depends only on whether
// an identifier was saved, not on the profile fields.
void RedireServer::start() {
    const UserDefaults& defaults = UserDefaults::standardUserDefaults();
    m_userRegistered = defaults.boolForKey(kConfirmedKey);
    const QString savedUserId = defaults.stringForKey(kUserIdKey);
    const QString phone = defaults.stringForKey(kPhoneKey);
    const QString birthday = defaults.stringForKey(kDobKey);
    const QString postCode = defaults.stringForKey(kPostCodeKey);

    // The profile is kept only when both phone and birthday are saved. A missing postal code is
    // stored as an empty string, not a null value.
    if (!phone.isEmpty() && !birthday.isEmpty()) {
        m_dictUserInfo = QVariantMap{{kPhoneKey, phone},
                                     {kDobKey, birthday},
                                     {kPostCodeKey, postCode.isNull() ? QStringLiteral("") : postCode}};
    }
    if (!savedUserId.isEmpty()) {
        m_userId = savedUserId;
        m_serverIsReady = true;
    } else {
        m_serverIsReady = false;
        sendRequestForUserId();
    }
    // Observers are registered even when the session is ready; askAgainForUserId then does
    // nothing.
    observeChancesToStartTheSession();
}

// A first start without network used to leave every request held until the next start: while the session
// waits for its identifier, a connection coming back or the app becoming active asks again.
void RedireServer::observeChancesToStartTheSession() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, ApplicationDidBecomeActiveNotification,
                       [this](const Notification&) { askAgainForUserId(); });
    center.addObserver(this, kReachabilityChangedNotification, [this](const Notification& notification) {
        // A notification whose object is not a Reachability gives a null monitor and is ignored.
        // Any status other than NotReachable counts as a chance to ask again.
        const auto* monitor = qobject_cast<Reachability*>(notification.object.value<QObject*>());
        if (monitor && monitor->currentReachabilityStatus() != Reachability::NotReachable)
            askAgainForUserId();
    });
}

void RedireServer::askAgainForUserId() {
    // This scans only transfers still in m_connections, so repeated activations or network changes
    // never stack a second InitializeApp while one is being sent.
    const bool asking = std::any_of(m_connections.begin(), m_connections.end(), [](const auto& connection) {
        return connection->type() == RequestTypeInitializeApp;
    });
    if (!m_serverIsReady && !asking)
        sendRequestForUserId();
}

// A record is the plain form of a request. It is held in m_unsentRequests as it is, and compared
// whole to find duplicate calls.
QVariantMap RedireServer::makeRecord(const QString& service, const QStringList& keys,
                                     const QVariantList& values, int type) {
    return {{RequestServiceKey, service},
            {RequestKeysKey, keys},
            {RequestValuesKey, values},
            {RequestTypeKey, type}};
}

QVariantMap RedireServer::makeRatingRecord(const QString& service, const QStringList& keys,
                                           const QVariantList& values, int type) {
    // Only the presence of RatingRequestTypeKey matters: addConnectionWithParameters then builds
    // the request with the rating builder.
    QVariantMap record = makeRecord(service, keys, values, type);
    record.insert(RatingRequestTypeKey, QStringLiteral("Rating"));
    return record;
}

void RedireServer::sendRequestForUserId() {
    const QString deviceId = Device::identifier();
    // The device identifier is sent under both keys.
    addConnectionWithParameters(makeRecord(QStringLiteral("InitializeApp"),
                                           {QStringLiteral("InstanceId"), QStringLiteral("UDID")},
                                           {deviceId, deviceId}, RequestTypeInitializeApp));
}

// Returns nullptr when the request is held or cannot be built. For a duplicate it returns the
// existing connection, which now counts one more caller.
RedireConnection* RedireServer::addConnectionWithParameters(const QVariantMap& record) {
    const int type = record.value(RequestTypeKey).toInt();
    // Held before building, so the request is built only when it is sent again, after
    // parseUserIdAnswer has put the identifier into its values.
    if (!m_serverIsReady && type != RequestTypeInitializeApp) {
        m_unsentRequests.append(record);
        return nullptr;
    }
    const QString service = record.value(RequestServiceKey).toString();
    const QStringList keys = record.value(RequestKeysKey).toStringList();
    const QVariantList values = record.value(RequestValuesKey).toList();
    const std::optional<UrlRequest> request =
        record.contains(RatingRequestTypeKey)
            ? RedireManager::buildRequestForRating(service, keys, values)
            : RedireManager::buildRequestForWebservice(service, keys, values);
    if (!request)
        return nullptr;
    // The same call made again while the first is under way waits for the first one's answer: the home
    // asks for all coupons twice as it opens, and each answer of a large list held the window.
    for (const std::unique_ptr<RedireConnection>& sent : m_connections) {
        // The whole record is compared, values included, so the same operation for another coupon
        // or identifier gets its own transfer.
        if (sent->record() == record) {
            sent->addCaller();
            return sent.get();
        }
    }
    auto connection =
        std::make_unique<RedireConnection>(type, std::make_unique<UrlConnection>(*request, this), record);
    m_connections.push_back(std::move(connection));
    return m_connections.back().get();
}

std::vector<std::unique_ptr<RedireConnection>>::iterator
RedireServer::findConnection(const UrlConnection* connection) {
    return std::find_if(
        m_connections.begin(), m_connections.end(),
        [connection](const std::unique_ptr<RedireConnection>& entry) { return entry->conn() == connection; });
}

void RedireServer::connectionDidReceiveData(UrlConnection* connection, const QByteArray& data) {
    const auto entry = findConnection(connection);
    if (entry == m_connections.end())
        return;
    QByteArray& received = (*entry)->data();
    // The limit kLargestAnswer is 10,485,760 bytes. For example, 10,485,000 bytes already received
    // plus a piece of 1,000 makes 10,486,000, so the answer is refused.
    if (received.size() + data.size() <= kLargestAnswer) {
        received.append(data);
        return;
    }
    // Refused before it is read: parsing such an answer would hold the window for seconds.
    const std::unique_ptr<RedireConnection> refused = std::move(*entry);
    m_connections.erase(entry);
    const int type = refused->type();
    handleInTurn(*refused, [this, type] {
        discardUnreadableAnswer(type,
                                QStringLiteral("the answer is larger than %1 bytes").arg(kLargestAnswer));
    });
}

// Ends with answered set to false: no answer came, unlike the failures reached through
// handleAnswer.
void RedireServer::connectionDidFailWithError(UrlConnection* connection, const Error& error) {
    DebugLog::write(QStringLiteral("Connection error: %1").arg(error.description));
    const auto entry = findConnection(connection);
    if (entry == m_connections.end())
        return;
    // Taken out of the list before handling, so findConnection cannot match this transfer again.
    const std::unique_ptr<RedireConnection> failed = std::move(*entry);
    m_connections.erase(entry);
    const int type = failed->type();
    handleInTurn(*failed, [this, type, reason = error.description] { requestFailed(type, reason, false); });
}

void RedireServer::connectionDidFinishLoading(UrlConnection* connection) {
    const auto entry = findConnection(connection);
    if (entry == m_connections.end())
        return;
    // Taken out of the list before the answer is read: observers of its notification may log out, which
    // drops every transfer still in the list and starts new ones.
    const std::unique_ptr<RedireConnection> finished = std::move(*entry);
    m_connections.erase(entry);

    // Read away from the main thread, handled on it in the order the transfers finished.
    const int type = finished->type();
    // The status and the caller count are copied now: the read finishes later, after finished and
    // the UrlConnection it owns are destroyed at the end of this method.
    const int statusCode = connection->response().statusCode;
    const int callers = finished->callers();
    // One slot per caller is reserved at finish time and filled by number when the read completes.
    // For example, two callers with first = 7 fill slots 7 and 8.
    const quint64 first = m_answers.reserve(callers);
    m_reader.read(finished->data(), [this, type, statusCode, callers,
                                     first](const std::optional<ServiceAnswer>& answer) {
        // Held once for every call told; the last one hands it back to the reader's thread to be freed.
        const auto held = std::make_shared<std::optional<ServiceAnswer>>(answer);
        for (int i = 0; i < callers; ++i) {
            // With three callers, only the handler filled into slot first + 2 is marked last.
            m_answers.fill(first + quint64(i), [this, type, statusCode, held, last = i + 1 == callers] {
                handleReadAnswer(type, statusCode, *held);
                // After the pieces of its handling, which still read the answer's elements.
                if (last)
                    m_answers.continueInPieces([this, held] {
                        m_reader.dispose(std::move(*held));
                        return false;
                    });
            });
        }
    });
}

// For example, a transfer shared by two callers has its failure handled and announced twice.
void RedireServer::handleInTurn(const RedireConnection& connection, const std::function<void()>& handling) {
    for (int i = 0; i < connection.callers(); ++i)
        m_answers.append(handling);
}

// Uses the same checks and dispatch as the asynchronous path, but without reserving slots in
// m_answers.
void RedireServer::receiveAnswer(int type, int statusCode, const QByteArray& body) {
    handleReadAnswer(type, statusCode, AnswerReader::readBody(body));
}

void RedireServer::handleReadAnswer(int type, int statusCode, const std::optional<ServiceAnswer>& answer) {
    // An empty optional means the reader could not take the body as UTF-8. It counts as an
    // answered failure.
    if (!answer) {
        DebugLog::write(QStringLiteral("Connection error: the answer is not UTF-8 text"));
        requestFailed(type, QStringLiteral("the answer is not UTF-8 text"));
        return;
    }
    handleAnswer(type, statusCode, *answer);
}

// The order of checks decides the outcome: a SOAP fault sent with status 500 is handled as a
// refusal, not as an HTTP status error.
void RedireServer::handleAnswer(int type, int statusCode, const ServiceAnswer& answer) {
    const std::optional<Error> serviceError = answer.serviceError();
    const std::optional<Error> fault = answer.fault();
    if (serviceError) {
        DebugLog::write(QStringLiteral("Error (%1): %2 - %3")
                            .arg(serviceError->code)
                            .arg(serviceError->domain, serviceError->description));
        handleServiceRefusal(type, QStringLiteral("service error %1").arg(serviceError->code));
    } else if (fault) {
        DebugLog::write(QStringLiteral("Fault: %1 - %2").arg(fault->domain, fault->description));
        handleServiceRefusal(type, QStringLiteral("SOAP fault"));
    } else if (!isSuccessStatus(statusCode)) {
        // An error page is not an answer of the service: reading it could only produce empty lists.
        DebugLog::write(QStringLiteral("Connection error: HTTP status %1").arg(statusCode));
        requestFailed(type, QStringLiteral("HTTP status %1").arg(statusCode));
    } else {
        dispatch(type, answer);
    }
}

// Types listed below also get their usual notification without data. Every other type gets only
// the failure notification.
void RedireServer::discardUnreadableAnswer(int type, const QString& reason) {
    DebugLog::write(QStringLiteral("%1: %2; nothing changed").arg(operationOfRequestType(type), reason));
    // Screens waiting for these answers learn of a broken one as they always have: announced without data.
    static const QHash<int, QString> announcedWithoutData = {
        {RequestTypePostalCodeUpdate, RedireUserUpdatedNotification},
        {RequestTypeGetNews, RedireNewsNotification},
        {RequestTypeGetUserInfo, RedireGetUserInfoNotification},
        {RequestTypeGetRatingState, RedireRatingStateNotification},
        {RequestTypeGetRateProduct, RedireRateProductNotification},
        {RequestTypeGetRatings, RedireRatingsNotification},
        {RequestTypeGetStoreStatus, RedireStoreStatsNotification},
    };
    const auto notification = announcedWithoutData.constFind(type);
    if (notification != announcedWithoutData.constEnd())
        NotificationCenter::defaultCenter().postNotification(*notification);
    requestFailed(type, reason);
}

// The postal code is restored before the failure is posted, so observers of the failure already
// see the saved value.
void RedireServer::requestFailed(int type, const QString& reason, bool answered) {
    // The profile took the new postal code when it was sent; only a confirmation keeps it.
    if (type == RequestTypePostalCodeUpdate)
        restoreSavedPostalCode();
    NotificationCenter::defaultCenter().postNotification(RedireRequestFailedNotification, {},
                                                         {{RequestFailedTypeKey, type},
                                                          {RequestFailedReasonKey, reason},
                                                          {RequestFailedAnsweredKey, answered}});
}

// Of the listed types, only GetNews also posts its own notification; the others only log. Every
// type then ends in requestFailed.
void RedireServer::handleServiceRefusal(int type, const QString& reason) {
    switch (type) {
    case RequestTypeGetNews:
        NotificationCenter::defaultCenter().postNotification(RedireNewsNotification);
        break;
    case RequestTypeGetRatingState:
        DebugLog::write(QStringLiteral("reqRatingState error"));
        break;
    case RequestTypeGetRateProduct:
        DebugLog::write(QStringLiteral("reqRateProduct error"));
        break;
    case RequestTypeGetRatings:
        DebugLog::write(QStringLiteral("reqRatings error"));
        break;
    case RequestTypeGetStoreStatus:
        DebugLog::write(QStringLiteral("reqStoreStats error"));
        break;
    default:
        break;
    }
    requestFailed(type, reason);
}

// A type without a case is dropped: no notification is posted and requestFailed is not called. The
// rating operations read the answer's text or JSON instead of the parsed answer.
void RedireServer::dispatch(int type, const ServiceAnswer& answer) {
    switch (type) {
    case RequestTypeInitializeApp:
        return parseUserIdAnswer(answer);
    case RequestTypeRegisterUser:
        return parseRegistrationAnswer(answer);
    case RequestTypeRegisterUserConfirm:
        return parseRegistrationConfirmationAnswer(answer);
    case RequestTypePostalCodeUpdate:
        return parseUserSettingsUpdateAnswer(answer);
    case RequestTypeGetAllCoupons:
        return parseAllCouponsAnswer(answer);
    case RequestTypeGetLoyaltyCards:
    case RequestTypeGetOffers:
    case RequestTypeGetPromotions:
    case RequestTypeGetRewards:
        return parseCouponListAnswer(type, answer);
    case RequestTypeGetNews:
        return parseNewsAnswer(answer);
    case RequestTypeGetStoreLocations:
        return parseStoreLocationsAnswer(answer);
    case RequestTypeGetCouponForFriend:
        return parseCouponForFriendAnswer(answer);
    case RequestTypeGetSplashAd:
        return parseSplashAdAnswer(answer);
    case RequestTypeGetUserInfo:
        return parseGetUserInfoAnswer(answer);
    case RequestTypeGetRatingState:
        return parseRatingState(answer.text());
    case RequestTypeGetRateProduct:
        return parseRateProduct(answer.text());
    case RequestTypeGetRatings:
        return parseRatingsDocument(answer.json());
    case RequestTypeGetStoreStatus:
        return parseStoreStats(answer.text());
    default:
        return;
    }
}

// Builds a ServiceAnswer from a string and reports only its service error.
std::optional<Error> RedireServer::parseResponceForError(const QString& response) const {
    return ServiceAnswer(response).serviceError();
}

void RedireServer::parseUserIdResponseString(const QString& response) {
    parseUserIdAnswer(ServiceAnswer(response));
}

// A missing or empty InitializeApp result is discarded and leaves the session not ready, so
// askAgainForUserId will ask again.
void RedireServer::parseUserIdAnswer(const ServiceAnswer& answer) {
    const QString identifier = answer.resultText(QStringLiteral("InitializeApp")).value_or(QString());
    if (identifier.isEmpty()) {
        discardUnreadableAnswer(RequestTypeInitializeApp,
                                QStringLiteral("no member identifier in the answer"));
        return;
    }
    setUserId(identifier);

    // The list is emptied before sending. The session is already ready, so each record is sent
    // rather than appended back onto the list being walked.
    const QList<QVariantMap> held = std::exchange(m_unsentRequests, {});
    for (QVariantMap record : held) {
        const QStringList keys = record.value(RequestKeysKey).toStringList();
        // For example, keys {UserID, CouponId} with values {"", "42"} become {identifier, "42"}. A
        // position past the end of the values leaves them unchanged, and the record is sent
        // anyway.
        const qsizetype position = keys.indexOf(QStringLiteral("UserID"));
        if (position >= 0) {
            QVariantList values = record.value(RequestValuesKey).toList();
            if (position < values.size())
                values[position] = identifier;
            record.insert(RequestValuesKey, values);
        }
        // Held records that are equal after the substitution collapse into one transfer, with one
        // caller per record.
        addConnectionWithParameters(record);
    }
}

// Marks the session ready whatever the value; only parseUserIdAnswer refuses an empty identifier.
void RedireServer::setUserId(const QString& userId) {
    m_userId = userId;
    m_serverIsReady = true;
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(userId.isNull() ? QVariant() : QVariant(userId), kUserIdKey);
    defaults.synchronize();
}
