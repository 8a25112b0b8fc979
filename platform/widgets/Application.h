#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class ApplicationDelegate;

// Posted once the application delegate has finished launching (object: none; extra data: the launch
// options, holding under ApplicationLaunchOptionsRemoteNotificationKey the payload of the push whose
// opening started the app).
inline const QString ApplicationDidFinishLaunchingNotification =
    QStringLiteral("UIApplicationDidFinishLaunchingNotification");
inline const QString ApplicationLaunchOptionsRemoteNotificationKey =
    QStringLiteral("UIApplicationLaunchOptionsRemoteNotificationKey");

// Posted by the application object as its state changes (object: none; extra data: none).
inline const QString ApplicationWillEnterForegroundNotification =
    QStringLiteral("UIApplicationWillEnterForegroundNotification");
inline const QString ApplicationDidBecomeActiveNotification =
    QStringLiteral("UIApplicationDidBecomeActiveNotification");
inline const QString ApplicationDidEnterBackgroundNotification =
    QStringLiteral("UIApplicationDidEnterBackgroundNotification");

// The application object of the phone: icon badge, lifecycle state, and handing addresses to the system.
class Application : public QObject {
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    static Application& shared();

    int applicationIconBadgeNumber() const { return m_badgeNumber; }
    void setApplicationIconBadgeNumber(int number);

    State applicationState() const { return m_state; }
    // The end of the launch, once per process: posts did-finish-launching with the launch options, then the
    // launching app becomes active, as after every return to the front.
    void finishLaunching(const QVariantMap& launchOptions = {});
    // Records the state and posts the notifications of the change (coming back from the background
    // announces the foreground first, then the activation).
    void setApplicationState(State state);
    // From now on, follows the desktop's application state (window activation, minimising).
    void followPlatformState();

    // Hands the address to the desktop's opener and tells the outcome what came of it: whether a program
    // took the address (false also for an address that is not one). The outcome comes later, and not at all
    // once the context is gone. When recording is on (tests and the screenshots walk, which must never start
    // another program) the address is only recorded, and the outcome comes at once: a hand-over, or, when
    // recorded addresses are refused, what a desktop without a program for them answers.
    void openUrl(const QUrl& url, QObject* context = nullptr,
                 std::function<void(bool handedOver)> outcome = {});
    bool canOpenUrl(const QUrl& url) const;
    void setRecordsOpenedUrls(bool records);
    void setRefusesRecordedUrls(bool refuses);
    QList<QUrl> openedUrls() const { return m_openedUrls; }

    // The shared application's delegate: none until the start-up layer registers one (tests install their
    // own).
    ApplicationDelegate* delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    // Whether the delegate last saw an internet connection (no delegate: not connected).
    bool isOnline() const;

signals:
    void applicationStateChanged(Application::State state);

private:
    Application();

    int m_badgeNumber = 0;
    State m_state = State::Inactive; // launching
    bool m_recordsOpenedUrls = false;
    bool m_refusesRecordedUrls = false;
    QList<QUrl> m_openedUrls;
    ApplicationDelegate* m_delegate = nullptr;
};
