/*
 * Answers simulated SOAP calls. answer() first checks that the operation is known, that the
 * operation element's namespace and the SOAPAction header match the configured namespace, that
 * every required parameter is present and that the signature matches; only then does
 * answerOperation() pick a payload builder by operation name. The builders read the shared
 * SimulatorData, the member book and the member coupons. They write XML through PayloadWriter,
 * with picture and news links made absolute by url(). An unknown operation becomes a SOAP fault
 * with status 500, and the other checks end in a service error with id 400 or 401.
 */
#include "sim/SoapService.h"

#include "service/CouponType.h"
#include "sim/ServiceSignature.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace {

// Formats the Expires attribute day first and with seconds, such as 31.12.2030 23:59:00.
const QString expiryFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

// The parameters each operation needs, in the order the client sends them.
const QHash<QString, QStringList>& parameterNames() {
    // Built on every call, but only read the first time, when the static table below is filled.
    const QStringList userOnly = {QStringLiteral("UserID")};
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("InitializeApp"), {QStringLiteral("InstanceId"), QStringLiteral("UDID")}},
        {QStringLiteral("RegisterUser"),
         {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password"),
          QStringLiteral("DateOfBirth"), QStringLiteral("PostCode")}},
        {QStringLiteral("UpdateUserSettings"), {QStringLiteral("UserID"), QStringLiteral("PostCode")}},
        {QStringLiteral("GetUserInfo"), userOnly},
        {QStringLiteral("GetAllCoupons"), userOnly},
        {QStringLiteral("GetLoyaltyCards"), userOnly},
        {QStringLiteral("GetOffers"), userOnly},
        {QStringLiteral("GetPromotions"), userOnly},
        {QStringLiteral("GetRewards"), userOnly},
        {QStringLiteral("GetNews"), userOnly},
        {QStringLiteral("GetSplashAd"), userOnly},
        {QStringLiteral("GetStoreLocations"), {QStringLiteral("UserID"), QStringLiteral("Type")}},
        {QStringLiteral("GetCouponForFriend"), {QStringLiteral("UserID"), QStringLiteral("CouponId")}}};
    return names;
}

// Maps coupon operations to the type ids each one accepts; an empty list, as for GetAllCoupons,
// lets every type through in couponsPayload(). answerOperation() checks these keys before any
// other operation.
const QHash<QString, QList<int>>& couponKinds() {
    static const QHash<QString, QList<int>> kinds = {
        {QStringLiteral("GetAllCoupons"), {}},
        {QStringLiteral("GetPromotions"), {CouponTypePromotion, CouponTypeOtherPromotion}},
        {QStringLiteral("GetLoyaltyCards"), {CouponTypeLoyaltyCard}},
        {QStringLiteral("GetRewards"), {CouponTypeValueCoupon}},
        {QStringLiteral("GetOffers"), {CouponTypeOfferWithCountLeft, CouponTypeOfferWithCountdown}}};
    return kinds;
}

// Writes a payload: one root element that drops the service namespace, its data in attributes.
class PayloadWriter {
public:
    // m_text is declared before m_writer, so it already exists when the writer gets its address.
    // The empty xmlns clears the default namespace inside the payload.
    explicit PayloadWriter(const QString& root)
        : m_writer(&m_text) {
        m_writer.writeStartElement(root);
        m_writer.writeAttribute(QStringLiteral("xmlns"), QString());
    }

    // Lets a caller add attributes to the root, which must happen before the first child element
    // is written, as storesPayload() does.
    QXmlStreamWriter& writer() { return m_writer; }

    // Writes one empty child element with all its data in attributes, in the order given.
    void element(const QString& name, const QList<QPair<QString, QString>>& attributes) {
        m_writer.writeStartElement(name);
        for (const auto& [attribute, value] : attributes)
            m_writer.writeAttribute(attribute, value);
        m_writer.writeEndElement();
    }

    // Closes the root element, so call it once, after the last element.
    QString finish() {
        m_writer.writeEndElement();
        return m_text;
    }

private:
    QString m_text;
    QXmlStreamWriter m_writer;
};

// Prints six decimals, then strips trailing zeros and a bare point: 8.5 gives 8.500000 and then
// 8.5, and 10 gives 10.000000 and then 10.
QString number(double value) {
    return QString::number(value, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

} // namespace

// The member book is taken by non-const reference because registration and post code updates
// change it; the data and member coupons are only read here.
SoapService::SoapService(const SimulatorData& data, MemberBook& members, const MemberCoupons& memberCoupons,
                         QString serviceNamespace, QString secret)
    : m_data(data)
    , m_members(members)
    , m_memberCoupons(memberCoupons)
    , m_namespace(std::move(serviceNamespace))
    , m_secret(std::move(secret)) {}

// Computed once and sorted, because the key order of a QHash is unspecified.
const QStringList& SoapService::operations() {
    static const QStringList names = [] {
        QStringList result = parameterNames().keys();
        result.sort();
        return result;
    }();
    return names;
}

SimulatedAnswer SoapService::answer(const SoapCall& call, const QString& soapAction) {
    const QString& operation = call.operation;
    // This check comes before any other, so even an unsigned call to an unknown operation gets
    // this fault with HTTP status 500.
    if (!parameterNames().contains(operation))
        return SimulatedAnswer::xml(
            SoapAnswer::fault(QStringLiteral("soap:Client"),
                              QStringLiteral("Server did not recognize the operation %1.").arg(operation)),
            500);
    // Every later refusal goes through SoapAnswer::serviceError with an id and a message, not
    // through a SOAP fault.
    const auto refuse = [&](int id, const QString& message) {
        return SimulatedAnswer::xml(SoapAnswer::serviceError(operation, m_namespace, id, message));
    };
    if (call.namespaceUri != m_namespace)
        return refuse(400,
                      QStringLiteral("The operation element must be in the namespace %1").arg(m_namespace));
    // The header value includes its double quotes, and the namespace and operation are joined with
    // nothing between them.
    const QString expectedAction = QStringLiteral("\"%1%2\"").arg(m_namespace, operation);
    if (soapAction != expectedAction)
        return refuse(400, QStringLiteral("SOAPAction must be %1").arg(expectedAction));
    // Parameters are checked in parameterNames() order, so the first missing one in that order is
    // the one named.
    for (const QString& name : parameterNames().value(operation)) {
        if (!call.value(name))
            return refuse(400, QStringLiteral("Missing parameter %1").arg(name));
    }
    const QStringList values = call.values();
    // InitializeApp's signature covers only the first value sent, while other operations sign
    // every value; a missing signature is compared as an empty string.
    const QStringList signedValues = operation == QLatin1String("InitializeApp") ? values.mid(0, 1) : values;
    if (call.signature.value_or(QString()) != ServiceSignature::compute(signedValues, m_secret))
        return refuse(401, QStringLiteral("Invalid signature"));

    // Every operation except InitializeApp requires UserID, so userId is empty only for
    // InitializeApp.
    const QString userId = call.value(QStringLiteral("UserID")).value_or(QString());
    // The dereference relies on the loop above having refused calls without InstanceId; an empty
    // InstanceId is refused only after the signature check.
    if (operation == QLatin1String("InitializeApp") && call.value(QStringLiteral("InstanceId"))->isEmpty())
        return refuse(400, QStringLiteral("InstanceId is empty"));
    return SimulatedAnswer::xml(SoapAnswer::result(operation, m_namespace, answerOperation(call, userId)));
}

// Expects a call that passed answer(), so required parameters are dereferenced unchecked.
// GetCouponForFriend is the only operation left after the chain, so the last line needs no test.
QString SoapService::answerOperation(const SoapCall& call, const QString& userId) {
    const QString& operation = call.operation;
    if (couponKinds().contains(operation))
        return couponsPayload(userId, couponKinds().value(operation));
    // The member id depends only on InstanceId; UDID is required but not used here.
    if (operation == QLatin1String("InitializeApp"))
        return MemberBook::memberIdForDevice(*call.value(QStringLiteral("InstanceId")));
    if (operation == QLatin1String("RegisterUser"))
        return registration(call, userId);
    if (operation == QLatin1String("UpdateUserSettings"))
        return SoapAnswer::plainText(
            m_members.updatePostCode(userId, *call.value(QStringLiteral("PostCode"))));
    if (operation == QLatin1String("GetUserInfo"))
        return userPayload(userId);
    if (operation == QLatin1String("GetNews"))
        return newsPayload();
    if (operation == QLatin1String("GetSplashAd"))
        return SoapAnswer::plainText(
            url(QStringLiteral("/images/splash.png?v=%1").arg(m_data.splash.version)));
    if (operation == QLatin1String("GetStoreLocations"))
        return storesPayload(*call.value(QStringLiteral("Type")));
    return SoapAnswer::plainText(giveAwayText(*call.value(QStringLiteral("CouponId"))));
}

// Drops a trailing slash from the base, so a base ending in / followed by a path starting with /
// gives no double slash.
QString SoapService::url(const QString& path) const {
    return m_baseUrl.toString(QUrl::StripTrailingSlash) + path;
}

// Lists the shared coupons first, then the member's own. AmountLeft is written only when the
// coupon has one, and Expires is empty for a coupon without expiry. Coupon 7 at version 2 gets
// /images/coupon/7.png?v=2 under the base URL.
QString SoapService::couponsPayload(const QString& userId, const QList<int>& typeIds) const {
    PayloadWriter payload(QStringLiteral("Coupons"));
    // Held in a local so the loop can take its address next to the shared list's.
    const QList<SimulatedCoupon> own = m_memberCoupons.of(userId);
    for (const QList<SimulatedCoupon>* list : {&m_data.coupons, &own}) {
        for (const SimulatedCoupon& coupon : *list) {
            if (!typeIds.isEmpty() && !typeIds.contains(coupon.typeId))
                continue;
            QList<QPair<QString, QString>> attributes = {
                {QStringLiteral("Id"), coupon.id},
                {QStringLiteral("TypeId"), QString::number(coupon.typeId)}};
            if (coupon.amountLeft)
                attributes.append({QStringLiteral("AmountLeft"), QString::number(*coupon.amountLeft)});
            attributes.append(
                {{QStringLiteral("Text"), coupon.text},
                 {QStringLiteral("SubText"), coupon.subText},
                 {QStringLiteral("Url"),
                  url(QStringLiteral("/images/coupon/%1.png?v=%2").arg(coupon.id).arg(coupon.version))},
                 {QStringLiteral("Version"), QString::number(coupon.version)},
                 {QStringLiteral("Expires"),
                  coupon.expires.isValid() ? coupon.expires.toString(expiryFormat) : QString()},
                 {QStringLiteral("Universe"), coupon.universe},
                 {QStringLiteral("redeemed"),
                  coupon.redeemed ? QStringLiteral("true") : QStringLiteral("false")}});
            payload.element(QStringLiteral("Coupon"), attributes);
        }
    }
    return payload.finish();
}

// Every item is sent. Its url is made absolute only when it starts with /, while the picture link
// is always served here and named after the item id.
QString SoapService::newsPayload() const {
    PayloadWriter payload(QStringLiteral("News"));
    for (const SimulatedNewsItem& item : m_data.news) {
        const QString target = item.url.startsWith(QLatin1Char('/')) ? url(item.url) : item.url;
        payload.element(QStringLiteral("item"),
                        {{QStringLiteral("id"), item.id},
                         {QStringLiteral("title"), item.title},
                         {QStringLiteral("img"), url(QStringLiteral("/images/news/%1.png").arg(item.id))},
                         {QStringLiteral("url"), target}});
    }
    return payload.finish();
}

// Matches Type exactly, so an unknown type yields an empty stores element that still carries the
// type attribute. A store at latitude 12.5 and longitude 3 gets location 12.5,3.
QString SoapService::storesPayload(const QString& type) const {
    PayloadWriter payload(QStringLiteral("stores"));
    payload.writer().writeAttribute(QStringLiteral("type"), type);
    for (const SimulatedStore& store : m_data.stores) {
        if (store.type != type)
            continue;
        payload.element(
            QStringLiteral("store"),
            {{QStringLiteral("id"), QString::number(store.id)},
             {QStringLiteral("name"), store.name},
             {QStringLiteral("address"), store.address},
             {QStringLiteral("telephone"), store.telephone},
             {QStringLiteral("wash"), store.wash ? QStringLiteral("TRUE") : QStringLiteral("FALSE")},
             {QStringLiteral("location"),
              number(store.latitude) + QLatin1Char(',') + number(store.longitude)}});
    }
    return payload.finish();
}

// An unknown user still gets a user element, with its own id and a default member's fields.
QString SoapService::userPayload(const QString& userId) const {
    const SimulatedMember member = m_members.member(userId).value_or(SimulatedMember{});
    PayloadWriter payload(QStringLiteral("Users"));
    payload.element(QStringLiteral("user"), {{QStringLiteral("UserID"), userId},
                                             {QStringLiteral("MobileNumber"), member.mobileNumber},
                                             {QStringLiteral("DateOfBirth"), member.dateOfBirth},
                                             {QStringLiteral("PostCode"), member.postCode}});
    return payload.finish();
}

// An empty Password asks the member book for a code, and a non-empty one is confirmed as that
// code. Id is added only when the answer carries a member id.
QString SoapService::registration(const SoapCall& call, const QString& userId) {
    const QString mobile = *call.value(QStringLiteral("UserName"));
    const QString code = *call.value(QStringLiteral("Password"));
    const QString birthday = *call.value(QStringLiteral("DateOfBirth"));
    const QString postCode = *call.value(QStringLiteral("PostCode"));
    const RegistrationAnswer answer = code.isEmpty()
                                          ? m_members.requestCode(userId, mobile, birthday, postCode)
                                          : m_members.confirm(userId, mobile, code, birthday, postCode);
    QList<QPair<QString, QString>> attributes = {{QStringLiteral("Status"), answer.status},
                                                 {QStringLiteral("Statustext"), answer.statusText}};
    if (!answer.memberId.isEmpty())
        attributes.append({QStringLiteral("Id"), answer.memberId});
    PayloadWriter payload(QStringLiteral("Users"));
    payload.element(QStringLiteral("user"), attributes);
    return payload.finish();
}

// A shared coupon wins over a member coupon with the same id. The title fills %1, and an id found
// nowhere gets the fixed unknown text.
QString SoapService::giveAwayText(const QString& couponId) const {
    const SimulatedCoupon* coupon = m_data.coupon(couponId);
    if (!coupon)
        coupon = m_memberCoupons.find(couponId);
    return coupon ? m_data.giveAwayText.arg(coupon->title) : m_data.giveAwayUnknownText;
}
