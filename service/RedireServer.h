#pragma once

#include "platform/core/Error.h"
#include "platform/core/UrlConnection.h"
#include "service/AnswerReader.h"
#include "service/AnswerSequence.h"
#include "service/ConnectionStorage.h"
#include "service/RedireCoupon.h"
#include "service/ServiceAnswer.h"
#include "service/StoreAnnotation.h"

#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Keys of a request record.
inline const QString RequestServiceKey = QStringLiteral("Service");
inline const QString RequestKeysKey = QStringLiteral("KeysArrayKey");
inline const QString RequestValuesKey = QStringLiteral("ValuesArray");
inline const QString RequestTypeKey = QStringLiteral("RequestType");
inline const QString RatingRequestTypeKey = QStringLiteral("RatingRequestType");

using ElementRecords = QList<QVariantMap>;

// The one client of the coupon service for the whole process. It keeps the member's session (the identifier
// every call carries), holds calls back until the session has an identifier, sends them signed, reads each
// answer and announces it by a named notification after storing what it carried. Requests are fire and
// forget: screens learn results only from notifications and stored data.
class RedireServer : public QObject, public UrlConnectionDelegate {
    Q_OBJECT
public:
    // Made on first use; creation starts the session (InitializeApp at once when no identifier is saved).
    static RedireServer& sharedServer();
    // Drops the shared client (its transfers are abandoned), so that the next use makes a fresh one.
    static void resetSharedServer();

    ~RedireServer() override;

    // Session
    bool isServerReady() const { return m_serverIsReady; }
    bool isUserRegistered() const { return m_userRegistered; }
    QString userId() const { return m_userId; }
    const std::optional<QVariantMap>& dictUserInfo() const { return m_dictUserInfo; }
    void setDictUserInfo(const std::optional<QVariantMap>& info) { m_dictUserInfo = info; }

    RedireConnection* addConnectionWithParameters(const QVariantMap& record);
    void sendRequestForUserId();
    void setUserId(const QString& userId);
    std::optional<Error> parseResponceForError(const QString& response) const;
    void parseUserIdResponseString(const QString& response);
    // Transfers under way and answers received but not yet handled.
    int connectionsInFlight() const { return int(m_connections.size()) + m_answers.pending(); }
    int heldRequests() const { return int(m_unsentRequests.size()); }

    // Coupon lists, news, splash advert, give-away text
    const std::optional<RedireCouponList>& arrayPromotions() const { return m_arrayPromotions; }
    const std::optional<RedireCouponList>& arrayLoyaltyCards() const { return m_arrayLoyaltyCards; }
    const std::optional<RedireCouponList>& arrayRewards() const { return m_arrayRewards; }
    const std::optional<RedireCouponList>& arrayOffers() const { return m_arrayOffers; }
    const std::optional<ElementRecords>& arrayNews() const { return m_arrayNews; }
    void setArrayPromotions(const std::optional<RedireCouponList>& list) { m_arrayPromotions = list; }
    void setArrayLoyaltyCards(const std::optional<RedireCouponList>& list) { m_arrayLoyaltyCards = list; }
    void setArrayRewards(const std::optional<RedireCouponList>& list) { m_arrayRewards = list; }
    void setArrayOffers(const std::optional<RedireCouponList>& list) { m_arrayOffers = list; }
    void setArrayNews(const std::optional<ElementRecords>& list) { m_arrayNews = list; }

    void requestDataOfType(int type);
    void getCouponForFriend(const QString& couponId);
    std::optional<RedireCouponList> couponsFromString(const QString& response) const;
    void parseAllCoupons(const QString& response);
    void parseLoyaltyCards(const QString& response);
    void parseOffers(const QString& response);
    void parsePromotions(const QString& response);
    void parseRewards(const QString& response);
    void parseNews(const QString& response);
    void parseCouponForFriend(const QString& response);
    void parseSplashAd(const QString& response);
    void loadDataFromCaches();
    std::optional<RedireCouponList> loadDataFromCache(const QString& key);
    void cleanupCache(const QString& key);
    void cleanCache();

    // Member account
    bool registerUserWithMobile(const QString& mobile, const QString& birthday, const QString& posCode);
    bool completeRegistrationWithMobile(const QString& mobile, const QString& birthday,
                                        const QString& posCode, const QString& code);
    bool updateUserPostalCode(const QString& postalCode);
    void logOut();
    void parseRegistrationResponseString(const QString& response);
    void parseRegistrationConfirmationResponseString(const QString& response);
    void parseUserSettingsUpdateString(const QString& response);
    void parseGetUserInfo(const QString& response);

    // Store locations and coffee ratings
    const QList<StoreAnnotation>& arrayStoreLocations() const { return m_arrayStoreLocations; }
    void setArrayStoreLocations(const QList<StoreAnnotation>& list) { m_arrayStoreLocations = list; }
    void getStoresLocationsForType(const QString& type);
    void requestRatingState();
    void requestRatings();
    void requestStoreStats(qint64 storeId);
    void requestRateProductWithRatingId(qint64 ratingId, int rating, qint64 shopId);
    void parseStoreLocations(const QString& response);
    void parseRatingState(const QString& response);
    void parseRateProduct(const QString& response);
    void parseRatings(const QString& response);
    void parseStoreStats(const QString& response);

    // Reads the body of a finished transfer of a request of that type and handles it, as its completion
    // does but on the calling thread and at once: a service error, a fault, an error status and a body that
    // is not UTF-8 stop it before the parse operation.
    void receiveAnswer(int type, int statusCode, const QByteArray& body);
    // The handling of an answer read by AnswerReader::readBody, as the main thread runs it.
    void handleReadAnswer(int type, int statusCode, const std::optional<ServiceAnswer>& answer);

    // Transfer callbacks
    void connectionDidReceiveData(UrlConnection* connection, const QByteArray& data) override;
    void connectionDidFailWithError(UrlConnection* connection, const Error& error) override;
    void connectionDidFinishLoading(UrlConnection* connection) override;

private:
    RedireServer();
    void start();
    void observeChancesToStartTheSession();
    void askAgainForUserId();

    static QVariantMap makeRecord(const QString& service, const QStringList& keys, const QVariantList& values,
                                  int type);
    static QVariantMap makeRatingRecord(const QString& service, const QStringList& keys,
                                        const QVariantList& values, int type);
    QString userIdOrEmpty() const { return m_userId.isNull() ? QStringLiteral("") : m_userId; }
    std::vector<std::unique_ptr<RedireConnection>>::iterator findConnection(const UrlConnection* connection);
    // Each call that waited for the transfer is told in turn, as if each had had its own transfer.
    void handleInTurn(const RedireConnection& connection, const std::function<void()>& handling);
    void handleAnswer(int type, int statusCode, const ServiceAnswer& answer);
    // The service answered with its own error or a SOAP fault: the request was understood and refused.
    void handleServiceRefusal(int type, const QString& reason);
    void dispatch(int type, const ServiceAnswer& answer);
    // Every answer that cannot be read as an answer of its operation ends here, having changed nothing.
    void discardUnreadableAnswer(int type, const QString& reason);
    // Every request that ends without its parse operation taking an answer ends here, after the answer's own
    // handling: the waiting screens are told by RedireRequestFailedNotification. Answered: the service
    // answered, but not with what was asked for; otherwise no answer came.
    void requestFailed(int type, const QString& reason, bool answered = true);

    // Parse operations over an answer parsed once.
    void parseUserIdAnswer(const ServiceAnswer& answer);
    void parseRegistrationAnswer(const ServiceAnswer& answer);
    void parseRegistrationConfirmationAnswer(const ServiceAnswer& answer);
    void parseUserSettingsUpdateAnswer(const ServiceAnswer& answer);
    void parseGetUserInfoAnswer(const ServiceAnswer& answer);
    void parseAllCouponsAnswer(const ServiceAnswer& answer);
    void parseCouponListAnswer(int type, const ServiceAnswer& answer);
    void parseNewsAnswer(const ServiceAnswer& answer);
    void parseCouponForFriendAnswer(const ServiceAnswer& answer);
    void parseSplashAdAnswer(const ServiceAnswer& answer);
    void announceRegistrationAnswer(const std::optional<QVariantMap>& user, int type);
    void parseStoreLocationsAnswer(const ServiceAnswer& answer);
    void parseRatingsDocument(const std::optional<QJsonDocument>& document);

    static RedireCouponList couponsFromRecords(const ElementRecords& records);
    std::optional<ElementRecords> couponRecordsFrom(int type, const ServiceAnswer& answer);
    void sendMemberRequest(const QString& mobile, const QString& birthday, const QString& posCode,
                           const QString& password, int type);
    void saveProfileFromDictionary();
    void restoreSavedPostalCode();

    std::vector<std::unique_ptr<RedireConnection>> m_connections;
    AnswerSequence m_answers;
    QList<QVariantMap> m_unsentRequests;
    bool m_serverIsReady = false;
    bool m_userRegistered = false;
    QString m_userId;
    std::optional<QVariantMap> m_dictUserInfo;

    std::optional<RedireCouponList> m_arrayPromotions;
    std::optional<RedireCouponList> m_arrayLoyaltyCards;
    std::optional<RedireCouponList> m_arrayRewards;
    std::optional<RedireCouponList> m_arrayOffers;
    std::optional<ElementRecords> m_arrayNews;
    QList<StoreAnnotation> m_arrayStoreLocations;
    // Last: destroyed first, so that no answer is delivered to a client half destroyed.
    AnswerReader m_reader;
};
