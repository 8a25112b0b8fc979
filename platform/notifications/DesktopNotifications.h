#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>

// Notifications on the desktop: through the desktop portal's Notification interface where the session offers
// the portal, otherwise (and after the portal refused one) through the freedesktop notification service over
// D-Bus; without a session bus (headless) each becomes a log line. Reports the person activating one.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // Shows the notification; the id names it in activated() and is unique in this run.
    uint show(const QString& title, const QString& body);
    void closeAll();

signals:
    void activated(uint id);

private slots:
    void onActionInvoked(uint serviceId, const QString& action);
    void onNotificationClosed(uint serviceId, uint reason);
    void onPortalActionInvoked(const QString& portalId, const QString& action, const QVariantList& parameter);

private:
    void listenToNotificationService();
    void askWhetherBodiesAreMarkup();
    void showThroughPortal(uint id, const QString& title, const QString& body);
    void showThroughNotificationService(uint id, const QString& title, const QString& body);

    bool m_busAvailable = false;
    bool m_throughPortal = false;
    bool m_listensToNotificationService = false;
    // A service that reads bodies as markup would draw a push's "<b>" as bold: the text is escaped for it.
    // Until it has answered, it is taken to read markup, as most do.
    bool m_bodyIsMarkup = true;
    uint m_lastId = 0;
    QHash<uint, uint> m_ids;         // the service's id → ours
    QSet<uint> m_shownThroughPortal; // the portal knows them by ours
};
