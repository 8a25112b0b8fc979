// The member's account: registration with a verification code, postal code, member data and log-out.
#include "service/RedireServer.h"

#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/StringTable.h"
#include "platform/core/UserDefaults.h"
#include "platform/widgets/AlertView.h"
#include "service/RedireNotifications.h"
#include "service/RequestType.h"
#include "storage/SettingsKeys.h"

namespace {

// Only this exact status text counts as success when registration and confirmation answers are
// parsed; any other text, an empty one included, is treated as not OK.
const QString okStatus = QStringLiteral("OK");

// The attributes of the `user` element of the operation's result; nothing when there is none. Attribute
// texts arrive decoded, so a status text reads "Feil & mangler", not "Feil &amp; mangler".
std::optional<QVariantMap> userElement(const ServiceAnswer& answer, const QString& operation) {
    // A missing result and a result with no user element both come back as nothing, so callers
    // handle "no user" as one case. When there are several user elements, only the first is used.
    const std::optional<ElementRecords> users = answer.resultElements(operation, QStringLiteral("user"));
    if (!users || users->isEmpty())
        return std::nullopt;
    return users->first();
}

// Returns an invalid QVariant both when there is no user and when the attribute is missing, so the
// notification carries no text at all rather than an empty string. A present but empty attribute
// is passed on as it is.
QVariant textOrNothing(const std::optional<QVariantMap>& user, const QString& attribute) {
    if (!user || !user->contains(attribute))
        return {};
    return user->value(attribute);
}

// Turns a null QString into an empty, non-null one, so request records and the profile always hold
// a string. An empty non-null text passes unchanged.
QString emptyIfAbsent(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// First registration step: it sends an empty password and the RegisterUser type. It returns true
// at once because the outcome arrives only with the answer.
bool RedireServer::registerUserWithMobile(const QString& mobile, const QString& birthday,
                                          const QString& posCode) {
    sendMemberRequest(mobile, birthday, posCode, QStringLiteral(""), RequestTypeRegisterUser);
    return true;
}

// Second step: the verification code travels in the Password field of the same RegisterUser
// record, under the confirm request type.
bool RedireServer::completeRegistrationWithMobile(const QString& mobile, const QString& birthday,
                                                  const QString& posCode, const QString& code) {
    sendMemberRequest(mobile, birthday, posCode, code, RequestTypeRegisterUserConfirm);
    return true;
}

void RedireServer::sendMemberRequest(const QString& mobile, const QString& birthday, const QString& posCode,
                                     const QString& password, int type) {
    // Replaces any earlier profile with the typed values before the request goes out. Answers
    // later read it back through saveProfileFromDictionary() and parseGetUserInfoAnswer().
    m_dictUserInfo =
        QVariantMap{{kPhoneKey, mobile}, {kDobKey, birthday}, {kPostCodeKey, emptyIfAbsent(posCode)}};

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setObject(mobile, kPhoneKey);
    // A null postal code is stored in the defaults as an invalid QVariant, while the profile and
    // the request get an empty string.
    defaults.setObject(posCode.isNull() ? QVariant() : QVariant(posCode), kPostCodeKey);
    defaults.setObject(birthday, kDobKey);
    defaults.synchronize();

    // Names and values pair up by position, so both lists must keep the same order.
    addConnectionWithParameters(
        makeRecord(QStringLiteral("RegisterUser"),
                   {QStringLiteral("UserID"), QStringLiteral("UserName"), QStringLiteral("Password"),
                    QStringLiteral("DateOfBirth"), QStringLiteral("PostCode")},
                   {userIdOrEmpty(), mobile, password, birthday, emptyIfAbsent(posCode)}, type));
}

// Copies the three profile fields into the defaults; with no profile, each one is written as an
// invalid QVariant. It does not synchronize, so the caller must.
void RedireServer::saveProfileFromDictionary() {
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QVariantMap profile = m_dictUserInfo.value_or(QVariantMap());
    defaults.setObject(profile.value(kPhoneKey), kPhoneKey);
    defaults.setObject(profile.value(kPostCodeKey), kPostCodeKey);
    defaults.setObject(profile.value(kDobKey), kDobKey);
}

void RedireServer::parseRegistrationResponseString(const QString& response) {
    parseRegistrationAnswer(ServiceAnswer(response));
}

void RedireServer::parseRegistrationAnswer(const ServiceAnswer& answer) {
    const std::optional<QVariantMap> user = userElement(answer, QStringLiteral("RegisterUser"));
    // On success the member is registered but not yet confirmed: kConfirmedKey stays false until
    // the code is accepted.
    if (user && user->value(QStringLiteral("Status")).toString() == okStatus) {
        saveProfileFromDictionary();
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        // A null user id is stored as an invalid QVariant rather than an empty string.
        defaults.setObject(m_userId.isNull() ? QVariant() : QVariant(m_userId), kUserIdKey);
        defaults.setBool(false, kConfirmedKey);
        defaults.synchronize();
    }
    // Runs on success and failure alike, so the screen always hears back.
    announceRegistrationAnswer(user, RequestTypeRegisterUser);
}

void RedireServer::parseRegistrationConfirmationResponseString(const QString& response) {
    parseRegistrationConfirmationAnswer(ServiceAnswer(response));
}

void RedireServer::parseRegistrationConfirmationAnswer(const ServiceAnswer& answer) {
    const std::optional<QVariantMap> user = userElement(answer, QStringLiteral("RegisterUser"));
    if (user && user->value(QStringLiteral("Status")).toString() == okStatus) {
        // The user id is taken from the answer's Id attribute; a missing attribute gives an empty
        // id. Member info is requested only after that id is set.
        m_userRegistered = true;
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setBool(true, kConfirmedKey);
        defaults.synchronize();
        setUserId(user->value(QStringLiteral("Id")).toString());
        requestDataOfType(RequestTypeGetUserInfo);
    }
    announceRegistrationAnswer(user, RequestTypeRegisterUserConfirm);
}

// Every answer reaches the registration screen, a broken one without a status text; that one is a failed
// request too.
void RedireServer::announceRegistrationAnswer(const std::optional<QVariantMap>& user, int type) {
    NotificationCenter::defaultCenter().postNotification(RedireVerificationCodeSentNotification,
                                                         textOrNothing(user, QStringLiteral("Statustext")));
    // Only an answer with no user element is discarded; a user with a status other than OK is an
    // ordinary refusal.
    if (!user)
        discardUnreadableAnswer(type, QStringLiteral("the answer has no user in its RegisterUserResult"));
}

bool RedireServer::updateUserPostalCode(const QString& postalCode) {
    // Without a profile there is nothing to update: it returns false and sends no request.
    if (!m_dictUserInfo)
        return false;
    // The profile takes the new code before the answer arrives; the defaults change only once the
    // service confirms it.
    m_dictUserInfo->insert(kPostCodeKey, emptyIfAbsent(postalCode));
    addConnectionWithParameters(makeRecord(
        QStringLiteral("UpdateUserSettings"), {QStringLiteral("UserID"), QStringLiteral("PostCode")},
        {userIdOrEmpty(), emptyIfAbsent(postalCode)}, RequestTypePostalCodeUpdate));
    return true;
}

void RedireServer::parseUserSettingsUpdateString(const QString& response) {
    parseUserSettingsUpdateAnswer(ServiceAnswer(response));
}

// Only an empty result confirms the new postal code. A refusal keeps the saved code, in the profile too, so
// that the member screen does not show the refused one as registered; the service's text tells the member
// why. An answer without a result says nothing about the update and changes nothing.
void RedireServer::parseUserSettingsUpdateAnswer(const ServiceAnswer& answer) {
    const std::optional<QString> result = answer.resultText(QStringLiteral("UpdateUserSettings"));
    if (!result) {
        discardUnreadableAnswer(RequestTypePostalCodeUpdate,
                                QStringLiteral("the answer has no UpdateUserSettingsResult"));
        return;
    }
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    if (result->isEmpty()) {
        // The confirmed code is read back from the profile, which holds the one written when the
        // update was sent.
        defaults.setObject(m_dictUserInfo.value_or(QVariantMap()).value(kPostCodeKey), kPostCodeKey);
        defaults.synchronize();
        NotificationCenter::defaultCenter().postNotification(RedireUserUpdatedNotification);
        return;
    }
    DebugLog::write(QStringLiteral("UpdateUserSettings refused: %1").arg(*result));
    restoreSavedPostalCode();
    NotificationCenter::defaultCenter().postNotification(RedireUserUpdatedNotification, *result);
}

// A null saved code becomes an empty string; with no profile this does nothing.
void RedireServer::restoreSavedPostalCode() {
    if (m_dictUserInfo)
        m_dictUserInfo->insert(
            kPostCodeKey, emptyIfAbsent(UserDefaults::standardUserDefaults().stringForKey(kPostCodeKey)));
}

void RedireServer::parseGetUserInfo(const QString& response) {
    parseGetUserInfoAnswer(ServiceAnswer(response));
}

void RedireServer::parseGetUserInfoAnswer(const ServiceAnswer& answer) {
    const std::optional<QVariantMap> user = userElement(answer, QStringLiteral("GetUserInfo"));
    if (!user) {
        discardUnreadableAnswer(RequestTypeGetUserInfo,
                                QStringLiteral("the answer has no user in its GetUserInfoResult"));
        return;
    }
    // Captured before the profile is overwritten, so the comparison below uses the birthday held
    // before this answer. With no profile it is empty, so any birthday from the service raises the
    // alert.
    const QString typedBirthday = m_dictUserInfo.value_or(QVariantMap()).value(kDobKey).toString();
    QVariantMap profile = m_dictUserInfo.value_or(QVariantMap());
    UserDefaults& defaults = UserDefaults::standardUserDefaults();

    // These fields are written only when non-empty, so an empty attribute keeps the stored value
    // instead of erasing it.
    const QList<std::pair<QString, QString>> nonEmptyFields = {{QStringLiteral("UserID"), kUserIdKey},
                                                               {QStringLiteral("MobileNumber"), kPhoneKey},
                                                               {QStringLiteral("DateOfBirth"), kDobKey}};
    for (const auto& [attribute, key] : nonEmptyFields) {
        const QString value = user->value(attribute).toString();
        if (value.isEmpty())
            continue;
        defaults.setObject(value, key);
        profile.insert(key, value);
    }
    // An answer that does not mention the postal code at all says nothing about it: keep the member's.
    if (user->contains(QStringLiteral("PostCode"))) {
        // Unlike the fields above, a present but empty postal code does overwrite the stored one.
        const QString postCode = user->value(QStringLiteral("PostCode")).toString();
        defaults.setObject(postCode, kPostCodeKey);
        profile.insert(kPostCodeKey, postCode);
    }
    defaults.synchronize();
    // After any readable answer there is a profile, even if there was none before.
    m_dictUserInfo = profile;

    const QString serviceBirthday = user->value(QStringLiteral("DateOfBirth")).toString();
    if (!serviceBirthday.isEmpty() && serviceBirthday != typedBirthday) {
        auto* alert = new AlertView(
            QStringLiteral("Obs!"),
            QStringLiteral("Du har tidligere registrert deg med bursdag %1, og denne kan ikke endres")
                .arg(serviceBirthday),
            nullptr, okButtonTitle());
        alert->show();
    }
    NotificationCenter::defaultCenter().postNotification(RedireGetUserInfoNotification);
}

// Marks the server not ready first, then clears the profile, the saved member keys, the cache, the
// user id, pending connections and answers. Only then does it ask for a new user id and announce
// the log-out.
void RedireServer::logOut() {
    m_serverIsReady = false;
    m_dictUserInfo.reset();

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    for (const QString& key : {kUserIdKey, kPhoneKey, kPostCodeKey, kDobKey})
        defaults.removeObjectForKey(key);
    // The confirmed flag is set to false rather than removed along with the other keys.
    defaults.setBool(false, kConfirmedKey);
    defaults.synchronize();

    cleanCache();
    m_userId = QString();
    m_userRegistered = false;
    m_connections.clear();
    m_answers.clear();
    sendRequestForUserId();
    NotificationCenter::defaultCenter().postNotification(RedireUserLoggedOutNotification);
}
