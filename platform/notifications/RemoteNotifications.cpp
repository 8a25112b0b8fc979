/*
 * A singleton that registers with a push server. It first checks the server's health endpoint,
 * then opens the PushConnection over ws or wss with a device token kept in the documents
 * directory, and reports success or failure to the delegate. A push that arrives while the
 * application is active goes only to the delegate. Otherwise it is also shown as a desktop
 * notification and kept in m_delivered until clicked; the click brings the application forward and
 * hands the payload to the delegate again. A registration counter discards health replies that a
 * newer register or unregister call has superseded.
 */
#include "platform/notifications/RemoteNotifications.h"

#include "platform/core/Configuration.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Device.h"
#include "platform/core/Paths.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/PushConnection.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QWidget>

namespace {

const QString kTokenFileName = QStringLiteral("DeviceToken");
// 32 bytes are stored as 64 hex characters.
constexpr int kTokenBytes = 32;
constexpr int kHealthTimeoutMs = 5000;

QByteArray readToken(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // trimmed() drops a trailing newline. A missing file, or contents that do not decode to
    // exactly 32 bytes, count as no token, and a new one is made.
    const QByteArray token = QByteArray::fromHex(file.readAll().trimmed());
    return token.size() == kTokenBytes ? token : QByteArray();
}

QString alertText(const QVariantMap& payload) {
    // The alert may be a plain string or a map with a body, so {"aps":{"alert":"Hi"}} and
    // {"aps":{"alert":{"body":"Hi"}}} both give "Hi". A missing alert gives an empty text.
    const QVariant alert = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert"));
    if (alert.typeId() == QMetaType::QVariantMap)
        return alert.toMap().value(QStringLiteral("body")).toString();
    return alert.toString();
}

} // namespace

RemoteNotifications& RemoteNotifications::shared() {
    // Built on the first call and shared by every later one.
    static RemoteNotifications notifications;
    return notifications;
}

RemoteNotifications::RemoteNotifications()
    : m_network(new QNetworkAccessManager(this))
    , m_connection(new PushConnection(this))
    , m_desktop(new DesktopNotifications(this)) {
    connect(m_connection, &PushConnection::subscribed, this, &RemoteNotifications::connected);
    connect(m_connection, &PushConnection::received, this, &RemoteNotifications::receive);
    connect(m_desktop, &DesktopNotifications::activated, this, &RemoteNotifications::openNotification);
}

bool RemoteNotifications::offersUserNotificationSettings() const {
    return !Device::systemVersionLessThan(QStringLiteral("8.0"));
}

void RemoteNotifications::registerUserNotificationSettings(unsigned types) {
    // Only records the types; nothing is registered here.
    m_types = types;
}

void RemoteNotifications::registerForRemoteNotificationTypes(unsigned types) {
    m_types = types;
    registerForRemoteNotifications();
}

void RemoteNotifications::registerForRemoteNotifications() {
    // The reply lambda compares this number with m_registration to see whether a newer call has
    // come since.
    const int registration = ++m_registration;
    // The previous connection is closed before the check, so the application is not subscribed
    // while the health request runs.
    m_connection->close();
    const Configuration& configuration = Configuration::current();
    if (configuration.pushServerUrl.isEmpty())
        return failToRegister(1, QStringLiteral("No push server is configured"));
    QUrl health = configuration.pushServerUrl;
    // The endpoint is appended to the configured path, so "/push" becomes "/push/health".
    health.setPath(health.path() + QStringLiteral("/health"));
    QNetworkRequest request(health);
    request.setRawHeader("X-Parse-Application-Id", configuration.pushApplicationId.toUtf8());
    // A timed-out request ends without an HTTP status, and its errorString() is reported instead.
    request.setTransferTimeout(kHealthTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    // The configuration is captured by value, so the reply uses the settings the request was made
    // with.
    connect(reply, &QNetworkReply::finished, this, [this, reply, registration, configuration] {
        reply->deleteLater();
        if (registration != m_registration)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200)
            return failToRegister(
                2, QStringLiteral("The push server at %1 cannot be reached: %2")
                       .arg(configuration.pushServerUrl.toString(),
                            status ? QStringLiteral("HTTP status %1").arg(status) : reply->errorString()));
        QUrl liveQuery = configuration.pushServerUrl;
        // "https" becomes "wss", and any other scheme becomes "ws"; host and path are kept.
        liveQuery.setScheme(liveQuery.scheme() == QLatin1String("https") ? QStringLiteral("wss")
                                                                         : QStringLiteral("ws"));
        const QByteArray token = deviceToken();
        m_connection->open(liveQuery, configuration.pushApplicationId, configuration.pushClientKey,
                           QString::fromLatin1(token.toHex()));
        // The delegate is told once the socket starts opening, before any subscription is
        // confirmed.
        if (RemoteNotificationDelegate* delegate = m_delegate.get())
            delegate->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}

void RemoteNotifications::unregisterForRemoteNotifications() {
    // Bumping the counter makes a health reply still in flight do nothing.
    ++m_registration;
    m_types = 0;
    m_connection->close();
}

bool RemoteNotifications::isConnected() const {
    return m_connection->isSubscribed();
}

QByteArray RemoteNotifications::deviceToken() const {
    const QString path = QDir(Paths::documentsDirectory()).filePath(kTokenFileName);
    // The saved token is reused, so the device keeps its token across runs.
    QByteArray token = readToken(path);
    if (!token.isEmpty())
        return token;
    token.resize(kTokenBytes);
    // Eight 32-bit words fill the 32 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), kTokenBytes / 4);
    QString error;
    // If the token cannot be saved it is still used for this run, and the next run makes a new
    // one.
    if (!Paths::writeOwnerOnlyFile(path, token.toHex(), &error))
        DebugLog::write(QStringLiteral("Device token cannot be saved to %1: %2").arg(path, error));
    return token;
}

void RemoteNotifications::receive(const QVariantMap& payload) {
    Application& application = Application::shared();
    RemoteNotificationDelegate* delegate = m_delegate.get();
    // An active application gets the payload directly, with no desktop notification.
    if (application.applicationState() == Application::State::Active) {
        if (delegate)
            delegate->applicationDidReceiveRemoteNotification(payload);
        return;
    }
    // A desktop app that is not in front is, for its pushes, where a phone app is in the background.
    application.setApplicationState(Application::State::Background);
    const QString text = alertText(payload);
    const uint id = m_desktop->show(QCoreApplication::applicationName(), text);
    // Kept so that the id reported by a click can be mapped back to its payload.
    m_delivered.append({id, text, payload});
    if (delegate)
        delegate->applicationDidReceiveRemoteNotification(payload);
}

void RemoteNotifications::openNotification(uint id) {
    for (qsizetype i = 0; i < m_delivered.size(); ++i) {
        if (m_delivered.at(i).id == id)
            return activateFromNotification(m_delivered.takeAt(i).payload);
    }
}

void RemoteNotifications::activateFromNotification(const QVariantMap& payload) {
    Application& application = Application::shared();
    // The delegate sees the Inactive state during delivery, and only afterwards is the application
    // made Active.
    if (application.applicationState() == Application::State::Background)
        application.setApplicationState(Application::State::Inactive);
    if (RemoteNotificationDelegate* delegate = m_delegate.get())
        delegate->applicationDidReceiveRemoteNotification(payload);
    application.setApplicationState(Application::State::Active);
    // Every visible top-level window is raised and activated, not only one main window.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

void RemoteNotifications::cancelAllLocalNotifications() {
    // Pending payloads are forgotten and the desktop notifications closed, so no later click can
    // replay them.
    m_delivered.clear();
    m_desktop->closeAll();
}

void RemoteNotifications::failToRegister(int code, const QString& description) {
    // A failed registration leaves no connection open.
    m_connection->close();
    if (RemoteNotificationDelegate* delegate = m_delegate.get())
        delegate->applicationDidFailToRegisterForRemoteNotificationsWithError(
            {ErrorDomain, code, description});
}
