/*
 * Keeps the application object's shared state: a badge number never below zero, a lifecycle state
 * whose changes go out as a signal and as notifications on the default centre, and addresses
 * handed to the desktop opener or, when recording, kept in a list. shared builds the one object on
 * first use.
 */
#include "platform/widgets/Application.h"

#include "platform/core/NotificationCenter.h"
#include "platform/widgets/ApplicationDelegate.h"
#include "platform/widgets/DesktopOpener.h"

#include <QGuiApplication>
#include <QTimer>

Application& Application::shared() {
    static Application application;
    return application;
}

Application::Application() = default;

void Application::setApplicationIconBadgeNumber(int number) {
    // Negative numbers are stored as 0: −3 gives 0.
    m_badgeNumber = std::max(number, 0);
}

void Application::setApplicationState(State state) {
    // Repeating the current state posts nothing.
    if (state == m_state)
        return;
    const State previous = std::exchange(m_state, state);
    emit applicationStateChanged(state);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Example: Background to Active posts will-enter-foreground then did-become-active; Active to
    // Inactive posts nothing; Inactive to Background posts only did-enter-background.
    if (previous == State::Background)
        center.postNotification(ApplicationWillEnterForegroundNotification);
    if (state == State::Active)
        center.postNotification(ApplicationDidBecomeActiveNotification);
    if (state == State::Background)
        center.postNotification(ApplicationDidEnterBackgroundNotification);
}

void Application::finishLaunching(const QVariantMap& launchOptions) {
    NotificationCenter::defaultCenter().postNotification(ApplicationDidFinishLaunchingNotification, {},
                                                         launchOptions);
    // From the launching Inactive state this posts did-become-active after the launch
    // notification.
    setApplicationState(State::Active);
}

void Application::followPlatformState() {
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState state) {
                         switch (state) {
                         case Qt::ApplicationActive:
                             return setApplicationState(State::Active);
                         case Qt::ApplicationInactive:
                             return setApplicationState(State::Inactive);
                         // Hidden and suspended both count as Background.
                         default:
                             return setApplicationState(State::Background);
                         }
                     });
}

void Application::openUrl(const QUrl& url, QObject* context, std::function<void(bool)> outcome) {
    // An empty outcome becomes a no-op, so the paths below call it without checking.
    if (!outcome)
        outcome = [](bool) {};
    QObject* receiver = context ? context : this;
    if (!url.isValid() || url.isEmpty()) {
        // Deferred, so even a bad address gets its answer after openUrl returns, and none once the
        // receiver is gone.
        QTimer::singleShot(0, receiver, [outcome] { outcome(false); });
        return;
    }
    if (m_recordsOpenedUrls) {
        m_openedUrls.append(url);
        outcome(!m_refusesRecordedUrls);
        return;
    }
    // The connection is tied to the receiver, so its destruction drops the outcome.
    connect(DesktopOpener::open(url), &DesktopOpener::answered, receiver, outcome);
}

bool Application::canOpenUrl(const QUrl& url) const {
    static const QStringList schemes = {QStringLiteral("http"),   QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("tel"),
                                        QStringLiteral("sms"),    QStringLiteral("file")};
    const QString address = url.toString(QUrl::RemoveScheme);
    return url.isValid() && schemes.contains(url.scheme().toLower()) && !address.isEmpty() &&
           address != u"//";
}

void Application::setRecordsOpenedUrls(bool records) {
    m_recordsOpenedUrls = records;
}

void Application::setRefusesRecordedUrls(bool refuses) {
    m_refusesRecordedUrls = refuses;
}

bool Application::isOnline() const {
    // No delegate counts as offline.
    return m_delegate && m_delegate->connectionStatus() != 0;
}
