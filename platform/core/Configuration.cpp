/*
 * Reads a JSON configuration into a Configuration, checking every key. Unknown top-level keys fail
 * at once; then one Reader for the top level and one each for the device and location objects read
 * their keys into the result. Each Reader keeps its first error because every read does nothing
 * once it has failed; at the end a top-level error wins over a device error, and that over a
 * location error. Keys left out keep the defaults of a fresh Configuration. A checked result
 * becomes the process-wide configuration through setCurrent, and current returns it.
 */
#include "platform/core/Configuration.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// A key is the file's text: a line break or terminal escape in it must not reach the terminal as one.
QString escapedKey(const QString& key) {
    QString text;
    for (const QChar c : key) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            text += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            text += QLatin1String("\\n");
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) ||
                 c.category() == QChar::Other_Format)
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

// Reads one key of the object into a field, or says what is wrong with it.
class Reader {
public:
    // Keeps a reference to the object, so the object must outlive the reader. The prefix, such as
    // "device.", goes before the key in messages.
    Reader(const QJsonObject& object, QString prefix)
        : m_object(object)
        , m_prefix(std::move(prefix)) {}

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    void text(const QString& key, QString& field, const QRegularExpression& form, const QString& expected) {
        // A missing key leaves the field at its default, and after a failure no later read changes
        // anything.
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        // The pattern must match the whole value, since every form passed in is built by exactly.
        if (!value.isString() || !form.match(value.toString()).hasMatch())
            return fail(key, expected);
        field = value.toString();
    }

    void url(const QString& key, QUrl& field, const QString& requiredPath = {}) {
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        const QUrl url(value.toString(), QUrl::StrictMode);
        const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
        if (!value.isString() || !url.isValid() || !web || url.host().isEmpty())
            return fail(key, QStringLiteral("must be an absolute http or https URL"));
        // The path must equal the given one exactly, so a trailing slash or a different case
        // fails.
        if (!requiredPath.isEmpty() && url.path() != requiredPath)
            return fail(key, QStringLiteral("must be a URL whose path is \"%1\"").arg(requiredPath));
        field = url;
    }

    void number(const QString& key, double& field, double minimum, double maximum) {
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        // Bounds are inclusive: a latitude of 90 passes, while 90.5 fails with "must be a number
        // from -90 to 90".
        if (!value.isDouble() || value.toDouble() < minimum || value.toDouble() > maximum)
            return fail(key, QStringLiteral("must be a number from %1 to %2").arg(minimum).arg(maximum));
        field = value.toDouble();
    }

    void screenHeight(const QString& key, int& field) {
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        // JSON numbers are doubles, so 568.0 passes too and is stored as 568.
        if (!value.isDouble() || (value.toDouble() != 480 && value.toDouble() != 568))
            return fail(key, QStringLiteral("must be 480 or 568"));
        field = value.toInt();
    }

    void boolean(const QString& key, bool& field) {
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        if (!value.isBool())
            return fail(key, QStringLiteral("must be true or false"));
        field = value.toBool();
    }

    // A list drawn from the allowed names (each at most once).
    void names(const QString& key, QStringList& field, const QStringList& allowed) {
        if (failed() || !m_object.contains(key))
            return;
        const QJsonValue value = m_object.value(key);
        const QString expected =
            QStringLiteral("must be a list of names from: %1").arg(allowed.join(QStringLiteral(", ")));
        if (!value.isArray())
            return fail(key, expected);
        QStringList result;
        for (const QJsonValue& item : value.toArray()) {
            // Non-strings, unknown names and repeats all fail, so ["facebook", "facebook"] is
            // rejected.
            if (!item.isString() || !allowed.contains(item.toString()) || result.contains(item.toString()))
                return fail(key, expected);
            result.append(item.toString());
        }
        // The field changes only after every item has passed, so a failed list leaves the default
        // in place.
        field = result;
    }

    QJsonObject object(const QString& key) {
        // A missing or wrong object comes back empty, so a reader built on it finds no keys and
        // reports nothing of its own. The type error stays on this reader.
        if (failed() || !m_object.contains(key))
            return {};
        const QJsonValue value = m_object.value(key);
        if (!value.isObject()) {
            fail(key, QStringLiteral("must be a JSON object"));
            return {};
        }
        return value.toObject();
    }

    // A misspelt key would otherwise be ignored silently, leaving its default in force.
    void onlyKeys(const QStringList& known) {
        // Stops at the first unknown key, which becomes this reader's error.
        for (auto it = m_object.begin(); it != m_object.end() && !failed(); ++it) {
            if (!known.contains(it.key()))
                fail(it.key(), QStringLiteral("unknown key"));
        }
    }

    void fail(const QString& key, const QString& expected) {
        // The message names the full key, for example: key "device.model": must be a non-empty
        // text.
        m_error = QStringLiteral("key \"%1%2\": %3").arg(m_prefix, escapedKey(key), expected);
    }

private:
    const QJsonObject& m_object;
    QString m_prefix;
    QString m_error;
};

QRegularExpression exactly(const QString& pattern) {
    // anchoredPattern makes the pattern match the whole text rather than any part of it.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// These are the only keys allowed at the top level; the device and location objects list their own
// keys in fromJson.
const QStringList knownKeys = {
    "soapEndpoint",      "ratingBaseUrl",   "serviceNamespace", "signingSecret", "pushApplicationId",
    "pushClientKey",     "pushServerUrl",   "pushDebug",        "analyticsKey",  "facebookAppId",
    "facebookDialogUrl", "tellAFriendLink", "feedbackAddress",  "supportPage",   "makerWebSite",
    "providerWebSite",   "device",          "location",         "mapTileUrl",    "analyticsUrl"};

// This is the configuration that current returns, holding defaults until setCurrent replaces it.
Configuration currentConfiguration;

} // namespace

// error must point to a string, since every failure writes it unchecked. A result is returned only
// when all checks pass.
std::optional<Configuration> Configuration::fromJson(const QByteArray& json, const QString& source,
                                                     QString* error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Malformed JSON reports the parser's message, while valid JSON that is not an object, such as
    // an array, reports "top level".
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2)")
                     .arg(source, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                               : QStringLiteral("top level"));
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    // The top level is checked here, before any value is read, rather than through onlyKeys.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!knownKeys.contains(it.key())) {
            *error = QStringLiteral("%1: key \"%2\": unknown key").arg(source, escapedKey(it.key()));
            return std::nullopt;
        }
    }

    Configuration result;
    Reader reader(root, {});
    const QString pushForm = QStringLiteral("must be 40 letters and digits");
    // The two service addresses must carry exactly these paths.
    reader.url(QStringLiteral("soapEndpoint"), result.soapEndpoint, QStringLiteral("/Feed5/Korvo.asmx"));
    reader.url(QStringLiteral("ratingBaseUrl"), result.ratingBaseUrl, QStringLiteral("/v1"));
    // The namespace must be a URI scheme, a colon, then text without whitespace that ends in a
    // slash.
    reader.text(QStringLiteral("serviceNamespace"), result.serviceNamespace,
                exactly(QStringLiteral("[a-zA-Z][a-zA-Z0-9+.-]*:\\S*/")),
                QStringLiteral("must be a URI ending in \"/\""));
    // The secret must be exactly 15 printable ASCII characters, space included.
    reader.text(QStringLiteral("signingSecret"), result.signingSecret,
                exactly(QStringLiteral("[\\x20-\\x7e]{15}")), QStringLiteral("must be 15 ASCII characters"));
    reader.text(QStringLiteral("pushApplicationId"), result.pushApplicationId,
                exactly(QStringLiteral("[A-Za-z0-9]{40}")), pushForm);
    reader.text(QStringLiteral("pushClientKey"), result.pushClientKey,
                exactly(QStringLiteral("[A-Za-z0-9]{40}")), pushForm);
    reader.url(QStringLiteral("pushServerUrl"), result.pushServerUrl);
    reader.boolean(QStringLiteral("pushDebug"), result.pushDebug);
    reader.text(QStringLiteral("analyticsKey"), result.analyticsKey, exactly(QStringLiteral(".{20}")),
                QStringLiteral("must be 20 characters"));
    reader.url(QStringLiteral("analyticsUrl"), result.analyticsUrl);
    reader.text(QStringLiteral("facebookAppId"), result.facebookAppId, exactly(QStringLiteral("[0-9]{15}")),
                QStringLiteral("must be 15 digits"));
    reader.url(QStringLiteral("facebookDialogUrl"), result.facebookDialogUrl);
    reader.url(QStringLiteral("tellAFriendLink"), result.tellAFriendLink);
    reader.text(QStringLiteral("feedbackAddress"), result.feedbackAddress,
                exactly(QStringLiteral("[^@\\s]+@[^@\\s]+")), QStringLiteral("must be a mail address"));
    reader.url(QStringLiteral("supportPage"), result.supportPage);
    reader.url(QStringLiteral("makerWebSite"), result.makerWebSite);
    reader.url(QStringLiteral("providerWebSite"), result.providerWebSite);

    // Device values get their own reader, so their messages carry the "device." prefix. A missing
    // device object leaves every device field at its default.
    const QJsonObject device = reader.object(QStringLiteral("device"));
    Reader deviceReader(device, QStringLiteral("device."));
    deviceReader.onlyKeys({QStringLiteral("model"), QStringLiteral("systemVersion"),
                           QStringLiteral("screenHeight"), QStringLiteral("canSendMail"),
                           QStringLiteral("canSendText"), QStringLiteral("socialAccounts")});
    deviceReader.text(QStringLiteral("model"), result.deviceModel, exactly(QStringLiteral(".+")),
                      QStringLiteral("must be a non-empty text"));
    deviceReader.text(QStringLiteral("systemVersion"), result.systemVersion,
                      exactly(QStringLiteral("[0-9]+(\\.[0-9]+)*")),
                      QStringLiteral("must be a dotted version such as \"7.0\""));
    deviceReader.screenHeight(QStringLiteral("screenHeight"), result.screenHeight);
    deviceReader.boolean(QStringLiteral("canSendMail"), result.canSendMail);
    deviceReader.boolean(QStringLiteral("canSendText"), result.canSendText);
    deviceReader.names(QStringLiteral("socialAccounts"), result.socialAccounts,
                       {QStringLiteral("facebook"), QStringLiteral("twitter")});

    reader.text(
        QStringLiteral("mapTileUrl"), result.mapTileUrl,
        exactly(QStringLiteral("https?://[^/\\s]+/(?=\\S*\\{z\\})(?=\\S*\\{x\\})(?=\\S*\\{y\\})\\S*")),
        QStringLiteral("must be an http or https address holding {z}, {x} and {y}"));

    const QJsonObject location = reader.object(QStringLiteral("location"));
    Reader locationReader(location, QStringLiteral("location."));
    locationReader.onlyKeys({QStringLiteral("latitude"), QStringLiteral("longitude"),
                             QStringLiteral("nmeaFile"), QStringLiteral("authorization")});
    locationReader.number(QStringLiteral("latitude"), result.latitude, -90, 90);
    locationReader.number(QStringLiteral("longitude"), result.longitude, -180, 180);
    locationReader.text(QStringLiteral("nmeaFile"), result.nmeaFile, exactly(QStringLiteral(".+")),
                        QStringLiteral("must be a file name"));
    locationReader.text(QStringLiteral("authorization"), result.locationAuthorization,
                        exactly(QStringLiteral("authorized|denied|notDetermined")),
                        QStringLiteral("must be \"authorized\", \"denied\" or \"notDetermined\""));
    // The coordinate rules apply only when a location object is given.
    if (root.contains(QStringLiteral("location"))) {
        const bool latitude = location.contains(QStringLiteral("latitude"));
        // Latitude and longitude come as a pair. Giving only latitude fails on
        // "location.longitude", and giving neither is allowed.
        if (!locationReader.failed() && latitude != location.contains(QStringLiteral("longitude")))
            locationReader.fail(latitude ? QStringLiteral("longitude") : QStringLiteral("latitude"),
                                QStringLiteral("must be given together with the other coordinate"));
        // This follows whether latitude is present, which after the pairing check means both
        // coordinates are.
        result.usesFixedLocation = latitude;
    }

    // The two service addresses and the secret belong together: a real service needs all of them.
    if (!reader.failed() && result.soapEndpoint.isEmpty() != result.ratingBaseUrl.isEmpty())
        reader.fail(result.soapEndpoint.isEmpty() ? QStringLiteral("soapEndpoint")
                                                  : QStringLiteral("ratingBaseUrl"),
                    QStringLiteral("must be given together with the other service address"));

    // Just before this, the service address pair is checked: soapEndpoint alone fails on
    // ratingBaseUrl, while neither or both pass. The readers are checked in this order, so a
    // top-level error is the one reported even when device or location also failed, and it is
    // prefixed with the source.
    for (const Reader* part : {&reader, &deviceReader, &locationReader}) {
        if (part->failed()) {
            *error = QStringLiteral("%1: %2").arg(source, part->error());
            return std::nullopt;
        }
    }
    return result;
}

std::optional<Configuration> Configuration::fromFile(const QString& path, QString* error) {
    QFile file(path);
    // An unreadable file reports its path and Qt's reason. Otherwise the path becomes the source
    // named in fromJson's messages.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    return fromJson(file.readAll(), path, error);
}

const Configuration& Configuration::current() {
    return currentConfiguration;
}

void Configuration::setCurrent(const Configuration& configuration) {
    // current returns a reference to this same object, so references taken earlier see the new
    // values too.
    currentConfiguration = configuration;
}
