/*
 * Drives the simulator end to end over real HTTP: each test starts a SimulatedService, then a
 * Client posts signed SOAP envelopes, requests rating paths and calls admin paths, reading
 * endpoints, namespace and signing secret from Configuration::current. Replies are taken apart
 * with a plain text search for the Result element and a stream reader for unqualified elements, or
 * parsed as JSON for rating calls. The tests cover identifiers, refused calls, registration codes,
 * offers and pictures, news, stores, settings, ratings and purchases, fault modes set through the
 * admin path, concurrency under a delay, and loading or printing the simulator's data and
 * configuration.
 */
#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "sim/AppConfiguration.h"
#include "sim/RedireSimulator.h"
#include "sim/ServiceSignature.h"
#include "sim/SimulatorData.h"
#include "tests/support/SimulatedService.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace {

using Parameters = QList<QPair<QString, QString>>;
using Attributes = QHash<QString, QString>;

// Status stays 0 when the reply has no HTTP status, as after a dropped connection or the Client's
// own time-out.
struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// Talks to the service over real HTTP the way the app does: signed calls, values escaped.
class Client {
public:
    // The content type is set before the raw headers, so a Content-Type passed in headers replaces
    // it. The caller owns the returned reply.
    std::unique_ptr<QNetworkReply> post(const QUrl& url, const QByteArray& body,
                                        const QList<QPair<QByteArray, QByteArray>>& headers) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        return std::unique_ptr<QNetworkReply>(m_network.post(request, body));
    }

    std::unique_ptr<QNetworkReply> get(const QUrl& url) {
        return std::unique_ptr<QNetworkReply>(m_network.get(QNetworkRequest(url)));
    }

    // A reply that has already finished is read straight away, since its finished signal will not
    // come again. Otherwise it waits up to 10 seconds and then reports TimeoutError itself with
    // status 0 and no body, which the drop fault check relies on to tell a closed connection from
    // a hang.
    static Answer wait(QNetworkReply* reply) {
        if (!reply->isFinished()) {
            QSignalSpy finished(reply, &QNetworkReply::finished);
            if (!finished.wait(10000))
                return {QNetworkReply::TimeoutError, 0, {}};
        }
        return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                reply->readAll()};
    }

    // Parameters are written in the given order, values HTML-escaped and names as they are, and
    // the signature goes last inside the operation element: ("GetNews", {{"UserID","1"}}, s) gives
    // <GetNews xmlns=ns><UserID>1</UserID><Signature>s</Signature></GetNews>. The namespace is
    // passed in only to build a call the service must refuse.
    static QByteArray envelope(const QString& operation, const Parameters& parameters,
                               const QString& signature,
                               const QString& serviceNamespace = Configuration::current().serviceNamespace) {
        QString body = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                      "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                      "<%1 xmlns=\"%2\">")
                           .arg(operation, serviceNamespace);
        for (const auto& [name, value] : parameters)
            body += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
        body += QStringLiteral("<Signature>%1</Signature></%2></soap:Body></soap:Envelope>")
                    .arg(signature, operation);
        return body.toUtf8();
    }

    // Only the values, in order, are signed; the names are not, so the same values give the same
    // signature whatever they are called.
    static QString sign(const Parameters& parameters) {
        QStringList values;
        for (const auto& parameter : parameters)
            values.append(parameter.second);
        return ServiceSignature::compute(values, Configuration::current().signingSecret);
    }

    // The SOAPAction header is the namespace and operation joined, in double quotes.
    static QByteArray soapAction(const QString& operation) {
        return ('"' + Configuration::current().serviceNamespace + operation + '"').toUtf8();
    }

    // InitializeApp signs only its first value; every other operation signs all of them. The reply
    // comes back unfinished so a caller can start other calls before waiting.
    std::unique_ptr<QNetworkReply> startSoap(const QString& operation, const Parameters& parameters) {
        const Parameters signedPart =
            operation == QLatin1String("InitializeApp") ? parameters.mid(0, 1) : parameters;
        return post(Configuration::current().soapEndpoint, envelope(operation, parameters, sign(signedPart)),
                    {{"SOAPAction", soapAction(operation)}, {"Content-Type", "text/xml; charset=utf-8"}});
    }

    // The reply is deleted when the temporary pointer is destroyed at the end of the statement,
    // after wait has read it.
    Answer soap(const QString& operation, const Parameters& parameters) {
        return wait(startSoap(operation, parameters).get());
    }

    // Builds name and value segments after the operation, with values percent-encoded so a slash
    // or space stays inside one segment, then the signature over the raw values: {{"A","x y"}} for
    // "Op" gives /Op/A/x%20y/Signature/<sig>?format=json under the rating base URL. StrictMode
    // makes a bad URL invalid rather than corrected.
    Answer rating(const QString& operation, const Parameters& parameters) {
        QString path = QStringLiteral("/") + operation;
        for (const auto& [name, value] : parameters)
            path += QStringLiteral("/%1/%2").arg(name, QString::fromUtf8(QUrl::toPercentEncoding(value)));
        path += QStringLiteral("/Signature/") + sign(parameters);
        const QUrl url(Configuration::current().ratingBaseUrl.toString() + path +
                           QStringLiteral("?format=json"),
                       QUrl::StrictMode);
        return wait(get(url).get());
    }

    // The signature covers AppId, UserId, ShopId, RatingId and Rating as strings in that order,
    // while the JSON body carries the ids and points as numbers.
    Answer rateProduct(const QString& userId, qint64 shopId, qint64 ratingId, int points) {
        const Parameters signedValues = {{"AppId", "app_KRV"},
                                         {"UserId", userId},
                                         {"ShopId", QString::number(shopId)},
                                         {"RatingId", QString::number(ratingId)},
                                         {"Rating", QString::number(points)}};
        const QJsonObject body{{"AppId", "app_KRV"},   {"UserId", userId}, {"ShopId", shopId},
                               {"RatingId", ratingId}, {"Rating", points}, {"Signature", sign(signedValues)}};
        return wait(post(QUrl(Configuration::current().ratingBaseUrl.toString() + "/RateProduct"),
                         QJsonDocument(body).toJson(), {{"Content-Type", "application/json"}})
                        .get());
    }

    // Admin paths live on the SOAP endpoint's host and port with the path replaced; a post sends
    // an empty body.
    Answer admin(const QString& path, bool post = false) {
        QUrl url = Configuration::current().soapEndpoint;
        url.setPath(path);
        return wait(post ? this->post(url, {}, {}).get() : get(url).get());
    }

    // The same text goes in as InstanceId and UDID; the Result text is the member identifier.
    QString initializeApp(const QString& instanceId) {
        const Answer answer =
            soap(QStringLiteral("InitializeApp"), {{"InstanceId", instanceId}, {"UDID", instanceId}});
        return result(answer.body, QStringLiteral("InitializeApp"));
    }

    // The text between the result tags, found the way the app finds it.
    static QString result(const QByteArray& body, const QString& operation) {
        const QString text = QString::fromUtf8(body);
        const QString start = QStringLiteral("<%1Result>").arg(operation);
        // The end tag is searched for from the start tag's position, and a missing tag gives an
        // empty string: "<XResult>12</XResult>" for "X" gives "12".
        const qsizetype from = text.indexOf(start);
        const qsizetype to = text.indexOf(QStringLiteral("</%1Result>").arg(operation), from);
        return from < 0 || to < 0 ? QString() : text.mid(from + start.size(), to - from - start.size());
    }

    // Every unqualified element of that name anywhere in the text, as attribute maps; empty when not XML.
    static QList<Attributes> elements(const QString& xml, const QString& name) {
        QList<Attributes> found;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
            // Only elements with no namespace count, so one inside a default namespace is not
            // found.
            if (!reader.isStartElement() || reader.name() != name || !reader.namespaceUri().isEmpty())
                continue;
            Attributes attributes;
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                attributes.insert(attribute.name().toString(), attribute.value().toString());
            found.append(attributes);
        }
        // Any parse error discards what was found so far, so a cut-off or non-XML text gives an
        // empty list.
        return reader.hasError() ? QList<Attributes>() : found;
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace

class TestRedireSimulator : public QObject {
    Q_OBJECT

private slots:
    void initializeAppGivesEachInstallationItsOwnStableIdentifier();
    void refusedCalls_data();
    void refusedCalls();
    void registrationNeedsTheCodeSentToTheNumber();
    void offersCarryCouponAttributesAndPictures();
    void newsLeadToPicturesPagesAndTheVideo();
    void storeLocationsOfOneType_data();
    void storeLocationsOfOneType();
    void postalCodeUpdate_data();
    void postalCodeUpdate();
    void ratingPathSegmentsArePercentDecoded_data();
    void ratingPathSegmentsArePercentDecoded();
    void ratingsCountAndEveryThirdEarnsAFreeCoffee();
    void purchaseOpensANewWindowInTheStore();
    void faults_data();
    void faults();
    void delayedAnswerDoesNotHoldUpOtherCalls();
    void dataDirectoryReplacesTheBuiltInFiles();
    void brokenDataFileIsNamed();
    void printedConfigurationPointsTheAppHere();
};

// An identifier is digits only, repeats for the same installation and differs for another.
void TestRedireSimulator::initializeAppGivesEachInstallationItsOwnStableIdentifier() {
    SimulatedService service;
    Client client;
    const QString first = client.initializeApp(QStringLiteral("device-A"));
    QVERIFY2(QRegularExpression("^[0-9]+$").match(first).hasMatch(), qPrintable(first));
    QCOMPARE(client.initializeApp(QStringLiteral("device-A")), first);
    QVERIFY(client.initializeApp(QStringLiteral("device-B")) != first);

    // Only the first value is signed.
    const Parameters parameters = {{"InstanceId", "device-A"}, {"UDID", "something else"}};
    // The UDID here differs from the one sent before, yet the answer is the same identifier, so it
    // follows InstanceId.
    const Answer answer = client.wait(
        client
            .post(Configuration::current().soapEndpoint,
                  Client::envelope("InitializeApp", parameters, Client::sign(parameters.mid(0, 1))),
                  {{"SOAPAction", Client::soapAction("InitializeApp")}})
            .get());
    QCOMPARE(Client::result(answer.body, "InitializeApp"), first);
}

// All rows but the last use a correct signature for UserID 123 and break one thing: signature,
// signed values, SOAPAction, namespace or a required parameter. The service answers those with an
// error element; an unknown operation or a body that is not XML gets a SOAP client fault instead.
void TestRedireSimulator::refusedCalls_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("soapAction");
    QTest::addColumn<QString>("expectedElement");

    const Parameters parameters = {{"UserID", "123"}};
    const QString good = Client::sign(parameters);
    QTest::newRow("wrong signature") << Client::envelope("GetNews", parameters, "0123456789")
                                     << Client::soapAction("GetNews") << "error";
    QTest::newRow("signature of other values")
        << Client::envelope("GetNews", {{"UserID", "124"}}, good) << Client::soapAction("GetNews") << "error";
    QTest::newRow("wrong SOAPAction")
        << Client::envelope("GetNews", parameters, good) << Client::soapAction("GetOffers") << "error";
    QTest::newRow("other namespace") << Client::envelope("GetNews", parameters, good, "http://tempuri.org/")
                                     << Client::soapAction("GetNews") << "error";
    QTest::newRow("missing parameter") << Client::envelope("GetStoreLocations", parameters, good)
                                       << Client::soapAction("GetStoreLocations") << "error";
    QTest::newRow("unknown operation") << Client::envelope("GetWeather", parameters, good)
                                       << Client::soapAction("GetWeather") << "faultcode";
    QTest::newRow("not XML") << QByteArray("<soap:Envelope") << Client::soapAction("GetNews") << "faultcode";
}

void TestRedireSimulator::refusedCalls() {
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, soapAction);
    QFETCH(QString, expectedElement);
    SimulatedService service;
    Client client;

    const Answer answer = client.wait(
        client.post(Configuration::current().soapEndpoint, body, {{"SOAPAction", soapAction}}).get());
    // A refusal must carry exactly one error element with non-empty Id, Message and Source; a
    // fault must come with status 500 and a soap:Client fault code.
    if (expectedElement == QLatin1String("error")) {
        const QList<Attributes> errors = Client::elements(QString::fromUtf8(answer.body), "error");
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors.first().value("Id").isEmpty());
        QVERIFY(!errors.first().value("Message").isEmpty());
        QVERIFY(!errors.first().value("Source").isEmpty());
    } else {
        QCOMPARE(answer.status, 500);
        QVERIFY(answer.body.contains("<faultcode>soap:Client</faultcode><faultstring>"));
    }
}

void TestRedireSimulator::registrationNeedsTheCodeSentToTheNumber() {
    SimulatedService service;
    Client client;
    const QString memberId = client.initializeApp(QStringLiteral("phone-1"));
    // Registers the number with the given code and returns the attributes of the single user
    // element in the Result, or an empty map when there is not exactly one.
    const auto registerUser = [&](const QString& code) {
        const Answer answer = client.soap("RegisterUser", {{"UserID", memberId},
                                                           {"UserName", "98765432"},
                                                           {"Password", code},
                                                           {"DateOfBirth", "17.05.1990"},
                                                           {"PostCode", "0154"}});
        const QList<Attributes> users = Client::elements(Client::result(answer.body, "RegisterUser"), "user");
        return users.size() == 1 ? users.first() : Attributes();
    };

    // The capture starts before the first call so the log line with the code is caught.
    DebugLog::Capture log;
    // An empty code asks for one to be sent; the admin path then reveals it, and it must be six
    // digits and match both the log line and the service's own record.
    const Attributes codeSent = registerUser(QString());
    QCOMPARE(codeSent.value("Status"), QStringLiteral("OK"));
    QCOMPARE(codeSent.value("Statustext"), QStringLiteral("Vi har sendt deg en SMS med koden."));
    const Answer admin = client.admin("/admin/codes/98765432");
    const QString code = QString::fromUtf8(admin.body);
    QVERIFY2(QRegularExpression("^[0-9]{6}$").match(code).hasMatch(), admin.body);
    QVERIFY(log.contains(QStringLiteral("[redire-sim] Verification code for 98765432: ") + code));
    QCOMPARE(service->verificationCode("98765432"), code);

    // The wrong code can never equal the real one: 222222 is used when the real code is 111111.
    const QString wrongCode = code == QLatin1String("111111") ? "222222" : "111111";
    const Attributes refused = registerUser(wrongCode);
    QVERIFY(refused.value("Status") != QLatin1String("OK"));
    QVERIFY(!refused.value("Statustext").isEmpty());
    QVERIFY(refused.value("Id").isEmpty());

    // The right code confirms and answers with the member identifier; using it a second time is
    // refused.
    const Attributes confirmed = registerUser(code);
    QCOMPARE(confirmed.value("Status"), QStringLiteral("OK"));
    QCOMPARE(confirmed.value("Id"), memberId);
    QVERIFY(registerUser(code).value("Status") != QLatin1String("OK")); // a code confirms once

    // After confirming, the user info holds the number, birth date and postal code sent.
    const QList<Attributes> users = Client::elements(
        Client::result(client.soap("GetUserInfo", {{"UserID", memberId}}).body, "GetUserInfo"), "user");
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().value("MobileNumber"), QStringLiteral("98765432"));
    QCOMPARE(users.first().value("DateOfBirth"), QStringLiteral("17.05.1990"));
    QCOMPARE(users.first().value("PostCode"), QStringLiteral("0154"));
}

// Every coupon must have TypeId 147 or 148 and all listed attributes; among them there must be a
// 147 with AmountLeft above 0 and a 148 whose expiry, read in local time, lies within the next 24
// hours.
void TestRedireSimulator::offersCarryCouponAttributesAndPictures() {
    SimulatedService service;
    Client client;
    const QList<Attributes> coupons = Client::elements(
        Client::result(client.soap("GetOffers", {{"UserID", "123"}}).body, "GetOffers"), "Coupon");
    QVERIFY(coupons.size() >= 2);
    bool sawAmountLeft = false;
    bool sawCountdown = false;
    for (const Attributes& coupon : coupons) {
        QVERIFY2(QStringList({"147", "148"}).contains(coupon.value("TypeId")),
                 qPrintable(coupon.value("Id")));
        for (const char* name :
             {"Id", "Text", "SubText", "Url", "Version", "Expires", "Universe", "redeemed"})
            QVERIFY2(coupon.contains(name), name);
        sawAmountLeft |= coupon.value("TypeId") == "147" && coupon.value("AmountLeft").toInt() > 0;
        const QDateTime expires = QDateTime::fromString(coupon.value("Expires"), "dd.MM.yyyy HH:mm:ss");
        sawCountdown |= coupon.value("TypeId") == "148" && expires > QDateTime::currentDateTime() &&
                        expires < QDateTime::currentDateTime().addSecs(24 * 3600);
    }
    QVERIFY(sawAmountLeft);
    QVERIFY(sawCountdown);

    // The picture URL points at the service's own port and serves a PNG of 436 by 608 pixels.
    const QUrl pictureUrl(coupons.first().value("Url"));
    QCOMPARE(pictureUrl.port(), Configuration::current().soapEndpoint.port());
    const Answer picture = client.wait(client.get(pictureUrl).get());
    QCOMPARE(QImage::fromData(picture.body, "PNG").size(), QSize(436, 608));
}

void TestRedireSimulator::newsLeadToPicturesPagesAndTheVideo() {
    SimulatedService service;
    Client client;
    const QList<Attributes> news =
        Client::elements(Client::result(client.soap("GetNews", {{"UserID", "1"}}).body, "GetNews"), "item");
    QSet<int> pictureHeights;
    QStringList targets;
    // Every news picture is 320 pixels wide and more than one height appears; at least one item
    // has no url, which value() returns as empty.
    for (const Attributes& item : news) {
        const QImage picture = QImage::fromData(client.wait(client.get(QUrl(item.value("img"))).get()).body);
        QCOMPARE(picture.width(), 320);
        pictureHeights.insert(picture.height());
        targets.append(item.value("url"));
    }
    QVERIFY(pictureHeights.size() > 1);
    QVERIFY(targets.contains(QString()));

    // The video target must answer 200 with bytes 4 to 7 equal to "ftyp", the type field of an MP4
    // file's first box.
    const auto video = std::find_if(targets.begin(), targets.end(),
                                    [](const QString& target) { return target.endsWith(".mp4"); });
    QVERIFY(video != targets.end());
    const Answer clip = client.wait(client.get(QUrl(*video)).get());
    QCOMPARE(clip.status, 200);
    QCOMPARE(clip.body.mid(4, 4), QByteArray("ftyp"));

    // The article page must show a news image and a link; the link is resolved against the page's
    // URL, so a relative href works, and must lead to a whole HTML page.
    const auto article = std::find_if(targets.begin(), targets.end(),
                                      [](const QString& target) { return target.contains("/pages/"); });
    QVERIFY(article != targets.end());
    const QString page = QString::fromUtf8(client.wait(client.get(QUrl(*article)).get()).body);
    QVERIFY(page.contains("<img src=\"/images/news/"));
    const QRegularExpressionMatch link = QRegularExpression("<a [^>]*href=\"([^\"]+)\"").match(page);
    QVERIFY(link.hasMatch());
    const Answer second = client.wait(client.get(QUrl(*article).resolved(QUrl(link.captured(1)))).get());
    QCOMPARE(second.status, 200);
    QVERIFY(second.body.contains("</html>"));
}

void TestRedireSimulator::storeLocationsOfOneType_data() {
    QTest::addColumn<QString>("type");
    QTest::newRow("own stores") << "KRV";
    QTest::newRow("stores at fuel stations") << "BRENNOR";
}

// The answer must hold one stores list tagged with the asked type and at least five stores, each
// with a positive id, wash as TRUE or FALSE in capitals, and a location of two comma parts inside
// the given ranges.
void TestRedireSimulator::storeLocationsOfOneType() {
    QFETCH(QString, type);
    SimulatedService service;
    Client client;
    const QString result = Client::result(
        client.soap("GetStoreLocations", {{"UserID", "1"}, {"Type", type}}).body, "GetStoreLocations");
    const QList<Attributes> lists = Client::elements(result, "stores");
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().value("type"), type);
    const QList<Attributes> stores = Client::elements(result, "store");
    QVERIFY(stores.size() >= 5);
    for (const Attributes& store : stores) {
        QVERIFY(store.value("id").toLongLong() > 0);
        QVERIFY(QStringList({"TRUE", "FALSE"}).contains(store.value("wash")));
        const QStringList position = store.value("location").split(',');
        QCOMPARE(position.size(), 2);
        QVERIFY(position.at(0).toDouble() > 57 && position.at(0).toDouble() < 72); // Norway
        QVERIFY(position.at(1).toDouble() > 4 && position.at(1).toDouble() < 32);
    }
}

// An empty postal code is accepted; letters or five digits are refused.
void TestRedireSimulator::postalCodeUpdate_data() {
    QTest::addColumn<QString>("postCode");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("four digits") << "0154" << true;
    QTest::newRow("none") << "" << true;
    QTest::newRow("letters") << "01a4" << false;
    QTest::newRow("five digits") << "01540" << false;
}

void TestRedireSimulator::postalCodeUpdate() {
    QFETCH(QString, postCode);
    QFETCH(bool, accepted);
    SimulatedService service;
    Client client;
    const QString result =
        Client::result(client.soap("UpdateUserSettings", {{"UserID", "42"}, {"PostCode", postCode}}).body,
                       "UpdateUserSettings");
    // An empty Result means accepted and any text a refusal; member 42 then shows the new code
    // when accepted and none when refused.
    QCOMPARE(result.isEmpty(), accepted);
    const QList<Attributes> users = Client::elements(
        Client::result(client.soap("GetUserInfo", {{"UserID", "42"}}).body, "GetUserInfo"), "user");
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.first().value("PostCode"), accepted ? postCode : QString());
}

// The first id needs percent-encoding for its slash, space and letters outside ASCII, yet must
// still be read as one id, which an available answer shows; an empty id makes rating unavailable.
void TestRedireSimulator::ratingPathSegmentsArePercentDecoded_data() {
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("available");
    QTest::newRow("slash, space and letters outside ASCII") << QStringLiteral("12/34 æø") << true;
    QTest::newRow("empty member identifier") << QString() << false;
}

void TestRedireSimulator::ratingPathSegmentsArePercentDecoded() {
    QFETCH(QString, userId);
    QFETCH(bool, available);
    SimulatedService service;
    Client client;
    const Answer answer =
        client.rating("RatingState", {{"AppId", "app_KRV"}, {"UserID", userId}, {"Universe", "KAFFE"}});
    const QJsonObject state = QJsonDocument::fromJson(answer.body).object();
    QVERIFY2(state.contains("RatingAvailable"), answer.body);
    QCOMPARE(state.value("RatingAvailable").toBool(), available);
    // EpochTTL lies after Epoch exactly when rating is available.
    QCOMPARE(state.value("EpochTTL").toInteger() > state.value("Epoch").toInteger(), available);
    // The first 23 characters, such as "2024-03-31T10:00:00.000", are parsed as UTC by adding Z;
    // they must form a valid time in both rows.
    const QDateTime timeToLive = QDateTime::fromString(state.value("TimeToLive").toString().left(23) + "Z",
                                                       "yyyy-MM-dd'T'HH:mm:ss.zzzt");
    QVERIFY(timeToLive.isValid());
}

void TestRedireSimulator::ratingsCountAndEveryThirdEarnsAFreeCoffee() {
    SimulatedService service;
    Client client;
    const Parameters member = {{"AppId", "app_KRV"}, {"UserID", "777"}, {"Universe", "KAFFE"}};
    // The state names the shop and rating window to rate; totalFor reads that shop's TotRatings
    // from the ratings list, or -1 when the shop is missing.
    const QJsonObject state = QJsonDocument::fromJson(client.rating("RatingState", member).body).object();
    const qint64 shopId = state.value("ShopId").toInteger();
    const qint64 ratingId = state.value("RatingId").toInteger();
    const auto totalFor = [&] {
        const QJsonArray stores = QJsonDocument::fromJson(client.rating("Ratings", member).body).array();
        for (const QJsonValue& store : stores) {
            if (store.toObject().value("ShopId").toInteger() == shopId)
                return store.toObject().value("TotRatings").toInt();
        }
        return -1;
    };
    const int before = totalFor();
    QVERIFY(before >= 0);

    QList<bool> bonuses;
    // Three ratings in one window: only the third earns a bonus, the total grows by 3 and the
    // state then shows 2 ratings left.
    for (int points : {5, 4, 5}) {
        const Answer answer = client.rateProduct("777", shopId, ratingId, points);
        const QJsonObject outcome = QJsonDocument::fromJson(answer.body).object();
        QVERIFY2(outcome.contains("Bonus"), answer.body);
        bonuses.append(outcome.value("Bonus").toBool());
    }
    QCOMPARE(bonuses, QList<bool>({false, false, true}));
    QCOMPARE(totalFor(), before + 3);
    QCOMPARE(QJsonDocument::fromJson(client.rating("RatingState", member).body)
                 .object()
                 .value("RemRatings")
                 .toInt(),
             2);

    // The bonus shows up as a coupon with TypeId 146 whose SubText contains "vurderte".
    const QList<Attributes> coupons = Client::elements(
        Client::result(client.soap("GetAllCoupons", {{"UserID", "777"}}).body, "GetAllCoupons"), "Coupon");
    const bool freeCoffee = std::any_of(coupons.begin(), coupons.end(), [](const Attributes& coupon) {
        return coupon.value("TypeId") == "146" && coupon.value("SubText").contains("vurderte");
    });
    QVERIFY(freeCoffee);

    // A rating for a window id that is not the current one is refused with an error element.
    const Answer stale = client.rateProduct("777", shopId, ratingId + 1, 3);
    QCOMPARE(Client::elements(QString::fromUtf8(stale.body), "error").size(), 1);
}

void TestRedireSimulator::purchaseOpensANewWindowInTheStore() {
    SimulatedService service;
    Client client;
    const Parameters member = {{"AppId", "app_KRV"}, {"UserID", "778"}, {"Universe", "KAFFE"}};
    const QJsonObject first = QJsonDocument::fromJson(client.rating("RatingState", member).body).object();
    QVERIFY(
        client.rateProduct("778", first.value("ShopId").toInteger(), first.value("RatingId").toInteger(), 4)
            .body.contains("Bonus"));

    // A purchase posted through the admin path for member 778 at shop 1205 opens a new window
    // there: five ratings left, a new rating id and rating available. An unknown shop gives 404.
    QCOMPARE(client.admin("/admin/purchase/778/1205", true).status, 200);
    const QJsonObject state = QJsonDocument::fromJson(client.rating("RatingState", member).body).object();
    QCOMPARE(state.value("ShopId").toInteger(), 1205);
    QCOMPARE(state.value("RemRatings").toInt(), 5);
    QVERIFY(state.value("RatingId").toInteger() != first.value("RatingId").toInteger());
    QVERIFY(state.value("RatingAvailable").toBool());

    QCOMPARE(client.admin("/admin/purchase/778/999999", true).status, 404); // no such store
}

// Seven rows: five fault modes on GetNews and two on the rating state call.
void TestRedireSimulator::faults_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("mode");
    QTest::newRow("service error") << "GetNews"
                                   << "service-error";
    QTest::newRow("SOAP fault") << "GetNews"
                                << "soap-fault";
    QTest::newRow("HTML error page") << "GetNews"
                                     << "http-500";
    QTest::newRow("garbage") << "GetNews"
                             << "garbage";
    QTest::newRow("dropped connection") << "GetNews"
                                        << "drop";
    QTest::newRow("rating service error") << "RatingState"
                                          << "service-error";
    QTest::newRow("rating garbage") << "RatingState"
                                    << "garbage";
}

void TestRedireSimulator::faults() {
    QFETCH(QString, operation);
    QFETCH(QString, mode);
    SimulatedService service;
    Client client;
    // The fault is set for the one operation through the admin path before any call.
    QCOMPARE(client.admin(QStringLiteral("/admin/fault/%1/%2").arg(operation, mode), true).status, 200);

    // RatingState goes over the rating path and any other operation over SOAP, both as member 1.
    const auto call = [&](const QString& name) {
        return name == QLatin1String("RatingState")
                   ? client.rating(name, {{"AppId", "app_KRV"}, {"UserID", "1"}, {"Universe", "KAFFE"}})
                   : client.soap(name, {{"UserID", "1"}});
    };
    const Answer answer = call(operation);
    const QString text = QString::fromUtf8(answer.body);
    if (mode == QLatin1String("drop")) {
        // A dropped connection must end in a network error other than the Client's own time-out,
        // so the service closed the connection rather than leaving it open for 10 seconds.
        QVERIFY(answer.error != QNetworkReply::NoError);
        QVERIFY(answer.error != QNetworkReply::TimeoutError);
    } else if (mode == QLatin1String("service-error")) {
        QCOMPARE(Client::elements(text, "error").size(), 1);
    } else if (mode == QLatin1String("soap-fault")) {
        QCOMPARE(answer.status, 500);
        QVERIFY(text.contains("<faultcode>soap:Server</faultcode><faultstring>"));
    } else if (mode == QLatin1String("http-500")) {
        QCOMPARE(answer.status, 500);
        QVERIFY(text.contains("<html>"));
    } else {
        // Garbage still comes with status 200 but parses neither as JSON nor as XML.
        QCOMPARE(answer.status, 200);
        QVERIFY(QJsonDocument::fromJson(answer.body).isNull());
        QXmlStreamReader xml(answer.body);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY(xml.hasError());
    }

    // Other operations are untouched, and clearing restores the operation itself.
    QVERIFY(!Client::elements(Client::result(call("GetOffers").body, "GetOffers"), "Coupon").isEmpty());
    // Clearing removes the fault, so the same call then answers 200 with no error element.
    QCOMPARE(client.admin("/admin/fault/clear", true).status, 200);
    const Answer healthy = call(operation);
    QCOMPARE(healthy.status, 200);
    QVERIFY(!healthy.body.contains("<error "));
}

void TestRedireSimulator::delayedAnswerDoesNotHoldUpOtherCalls() {
    SimulatedService service;
    // GetNews answers only after 700 ms.
    service->setFault("GetNews", SimulatedFault::delay(700));
    Client client;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> slow = client.startSoap("GetNews", {{"UserID", "1"}});
    // The fast call finishes while the slow one is pending and before 700 ms have passed, so the
    // delay holds up only its own call; the slow one then arrives after at least 700 ms with its
    // five items.
    const Answer fast = client.soap("GetOffers", {{"UserID", "1"}});
    QCOMPARE(fast.status, 200);
    QVERIFY(!slow->isFinished());
    QVERIFY(clock.elapsed() < 700);

    const Answer late = Client::wait(slow.get());
    QVERIFY(clock.elapsed() >= 700);
    QCOMPARE(Client::elements(Client::result(late.body, "GetNews"), "item").size(), 5);
}

void TestRedireSimulator::dataDirectoryReplacesTheBuiltInFiles() {
    QTemporaryDir directory;
    QJsonArray coupons;
    // 3000 coupons with ids from 500000 and typeIds cycling through 143 to 148 (143 + index % 6),
    // each expiring in 5 hours.
    for (int index = 0; index < 3000; ++index)
        coupons.append(QJsonObject{
            {"id", QString::number(500000 + index)}, {"typeId", 143 + index % 6}, {"expiresInHours", 5}});
    QFile file(directory.filePath("coupons.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"coupons", coupons}}).toJson());
    file.close();

    QString error;
    // fromDirectory gives no value and fills error on failure; on success all 3000 coupons come
    // back, the first in file order.
    const std::optional<SimulatorData> data = SimulatorData::fromDirectory(directory.path(), &error);
    QVERIFY2(data, qPrintable(error));
    SimulatedService service(*data);
    Client client;
    const QList<Attributes> answered = Client::elements(
        Client::result(client.soap("GetAllCoupons", {{"UserID", "1"}}).body, "GetAllCoupons"), "Coupon");
    QCOMPARE(answered.size(), 3000);
    QCOMPARE(answered.first().value("Id"), QStringLiteral("500000"));
    // The files the directory does not have stay as built in.
    QCOMPARE(
        Client::elements(Client::result(client.soap("GetNews", {{"UserID", "1"}}).body, "GetNews"), "item")
            .size(),
        SimulatorData::builtIn().news.size());
}

void TestRedireSimulator::brokenDataFileIsNamed() {
    QTemporaryDir directory;
    QFile file(directory.filePath("stores.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The second store has no id; the error must name the file and that entry's index, [1],
    // counted from zero.
    file.write(R"({"stores": [{"id": 1, "type": "KRV"}, {"name": "no id"}]})");
    file.close();
    QString error;
    QVERIFY(!SimulatorData::fromDirectory(directory.path(), &error));
    QVERIFY2(error.contains("stores.json") && error.contains("[1]"), qPrintable(error));
}

void TestRedireSimulator::printedConfigurationPointsTheAppHere() {
    // The namespace and secret given here must come back through the printed configuration.
    RedireSimulator simulator(SimulatorData::builtIn(), QStringLiteral("http://tests.example/ns/"),
                              QStringLiteral("0123456789abcde"));
    QVERIFY(simulator.listen());
    QString error;
    // appConfigurationFor gives the JSON that Configuration::fromJson reads; read back, it must
    // point at this simulator rather than the built-in service and carry the same namespace and
    // secret.
    const std::optional<Configuration> read =
        Configuration::fromJson(appConfigurationFor(simulator), QStringLiteral("redire-sim"), &error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(!read->usesBuiltInService());
    QCOMPARE(read->soapEndpoint, simulator.soapEndpoint());
    QCOMPARE(read->ratingBaseUrl, simulator.ratingBaseUrl());
    QCOMPARE(read->serviceNamespace, QStringLiteral("http://tests.example/ns/"));
    QCOMPARE(read->signingSecret, QStringLiteral("0123456789abcde"));
}

// QTEST_MAIN gives the application and event loop the network replies need.
QTEST_MAIN(TestRedireSimulator)
#include "tst_redire_simulator.moc"
