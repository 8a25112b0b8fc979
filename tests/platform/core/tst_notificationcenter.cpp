/*
 * Tests NotificationCenter delivery: order of registration, name, object and userInfo payload,
 * removal during delivery, removal by name, and observers destroyed mid-post. One center is shared
 * by all tests. init clears the record of who heard what, and each test removes its observers or
 * lets them be destroyed so that none carry over.
 */
#include "platform/core/NotificationCenter.h"

#include <QTest>

class TestNotificationCenter : public QObject {
    Q_OBJECT

    NotificationCenter m_center;
    // Names of the observers that heard a post, in delivery order.
    QStringList m_heard;

    // Registers a callback that appends who to m_heard, so tests can read delivery order from one
    // list.
    void listen(QObject* observer, const QString& name, const QString& who) {
        m_center.addObserver(observer, name, [this, who](const Notification&) { m_heard.append(who); });
    }

private slots:
    void init() { m_heard.clear(); }

    void deliversInRegistrationOrderWithObjectAndUserInfo() {
        QObject first, second, other;
        Notification received;
        listen(&first, QStringLiteral("RedireNewsNotification"), QStringLiteral("first"));
        m_center.addObserver(&second, QStringLiteral("RedireNewsNotification"), [&](const Notification& n) {
            received = n;
            m_heard.append(QStringLiteral("second"));
        });
        listen(&other, QStringLiteral("RedireOffersNotification"), QStringLiteral("other"));

        // Only the two observers of this name hear it; the observer of the offers name does not.
        m_center.postNotification(QStringLiteral("RedireNewsNotification"), QVariant(7), {{"count", 2}});
        QCOMPARE(m_heard, (QStringList{"first", "second"}));
        QCOMPARE(received.name, QStringLiteral("RedireNewsNotification"));
        QCOMPARE(received.object, QVariant(7));
        QCOMPARE(received.userInfo, (QVariantMap{{"count", 2}}));
        m_center.removeObserver(&first);
        m_center.removeObserver(&second);
        m_center.removeObserver(&other);
    }

    // The first observer removes the second while the post is being delivered, and the second must
    // already be skipped in that same post.
    void removalDuringDeliveryTakesEffectAtOnce() {
        QObject first, second;
        m_center.addObserver(&first, QStringLiteral("n"), [&](const Notification&) {
            m_heard.append(QStringLiteral("first"));
            m_center.removeObserver(&second);
        });
        listen(&second, QStringLiteral("n"), QStringLiteral("second"));
        m_center.postNotification(QStringLiteral("n"));
        m_center.postNotification(QStringLiteral("n"));
        QCOMPARE(m_heard, (QStringList{"first", "first"}));
        m_center.removeObserver(&first);
    }

    void removingOneNameKeepsTheOthers() {
        QObject observer;
        listen(&observer, QStringLiteral("a"), QStringLiteral("a"));
        listen(&observer, QStringLiteral("b"), QStringLiteral("b"));
        // Removing by name leaves the observer's registration for "b" in place.
        m_center.removeObserver(&observer, QStringLiteral("a"));
        m_center.postNotification(QStringLiteral("a"));
        m_center.postNotification(QStringLiteral("b"));
        QCOMPARE(m_heard, QStringList{"b"});
    }

    // The killer deletes the doomed observer while a post is being delivered. The doomed observer
    // is registered after it, so it would be next, yet it hears neither post.
    void destroyedObserverStopsReceiving() {
        auto* doomed = new QObject;
        QObject killer;
        m_center.addObserver(&killer, QStringLiteral("n"), [&](const Notification&) {
            m_heard.append(QStringLiteral("killer"));
            delete doomed;
            doomed = nullptr;
        });
        listen(doomed, QStringLiteral("n"), QStringLiteral("doomed"));
        m_center.postNotification(QStringLiteral("n"));
        m_center.postNotification(QStringLiteral("n"));
        QCOMPARE(m_heard, (QStringList{"killer", "killer"}));
        m_center.removeObserver(&killer);
    }
};

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
