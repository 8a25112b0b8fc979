#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What the application is shipped with: the service's addresses and secret, the keys of the push,
// analytics and social-network clients, the maker's addresses and the facts of the device it runs as.
// An empty soapEndpoint means "use the built-in simulated service".
struct Configuration {
    QUrl soapEndpoint;
    QUrl ratingBaseUrl;
    QString serviceNamespace = QStringLiteral("http://redire.korvo.example/");
    QString signingSecret = QStringLiteral("k0rv0-s1m-s3cr3");
    QString pushApplicationId = QStringLiteral("KorvoPushApplicationId000000000000000001");
    QString pushClientKey = QStringLiteral("KorvoPushClientKey0000000000000000000001");
    // The push backend's REST address (its live queries share host and path); empty: no push backend.
    QUrl pushServerUrl = QUrl(QStringLiteral("http://127.0.0.1:1337/parse"));
    bool pushDebug = false; // the push helper's and the push statistics' log lines
    QString analyticsKey = QStringLiteral("KORVOANALYTICSKEY001");
    // Where the analytics sessions go (an events interface of the push backend's kind); empty: to the push
    // backend itself.
    QUrl analyticsUrl;
    QString facebookAppId = QStringLiteral("100000000000001");
    QUrl facebookDialogUrl = QUrl(QStringLiteral("https://www.facebook.com/dialog/")); // the older dialogs
    QUrl tellAFriendLink = QUrl(QStringLiteral("https://korvo.example/app"));
    QString feedbackAddress = QStringLiteral("app@korvo.example");
    QUrl supportPage = QUrl(QStringLiteral("https://korvo.example/kundeservice"));
    QUrl makerWebSite = QUrl(QStringLiteral("https://apputvikler.example"));
    QUrl providerWebSite = QUrl(QStringLiteral("https://redire.example"));
    QString deviceModel = QStringLiteral("Desktop");
    QString systemVersion = QStringLiteral("7.0");
    int screenHeight = 568;
    bool canSendMail = true; // whether the device has a mail account
    bool canSendText = true; // whether the device can send text messages
    QStringList socialAccounts = {QStringLiteral("facebook"), QStringLiteral("twitter")}; // networks set up
    // Where the device is: without a "location" object the fixed position below (the centre of Oslo); with
    // one, its latitude and longitude, else its NMEA file replayed, else the desktop's own position source.
    bool usesFixedLocation = true;
    double latitude = 59.9139;
    double longitude = 10.7522;
    QString nmeaFile;
    QString locationAuthorization = QStringLiteral("authorized"); // or "denied", "notDetermined"
    // An XYZ tile server ("https://tiles.example/{z}/{x}/{y}.png") drawn over the shoreline map; none if
    // empty.
    QString mapTileUrl;

    // Every phone the app runs on is this many points wide; only the height differs.
    static constexpr int screenWidth = 320;
    QSize screenSize() const { return {screenWidth, screenHeight}; }

    bool usesBuiltInService() const { return soapEndpoint.isEmpty(); }

    // Reads a JSON object; keys left out keep their defaults. On failure, *error is one line naming the
    // source, the key and what is wrong.
    static std::optional<Configuration> fromJson(const QByteArray& json, const QString& source,
                                                 QString* error);
    static std::optional<Configuration> fromFile(const QString& path, QString* error);

    // The configuration in force for the whole process.
    static const Configuration& current();
    static void setCurrent(const Configuration& configuration);
};
