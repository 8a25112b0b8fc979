/*
 * Tests the shared push helper against a fresh PushFixture per test: missing credentials make
 * set-up throw, applied tokens and aliases leave a given channel list on the fixture's backend,
 * lists holding the system channel ALL are refused, activation clears the badge and delivered
 * notifications as two flags say, and a push handled directly shows an alert without being
 * recorded or counted. Backend checks go through channelsOnTheBackend, which saves the
 * installation and waits for success before reading, so the list compared is the one the backend
 * holds after that save. Cleanup dismisses any alert still visible before dropping the fixture.
 */
#include "platform/core/DebugLog.h"
#include "platform/widgets/AlertView.h"
#include "push/BRPendingPushInfo.h"
#include "push/PushInstallation.h"
#include "storage/BRArrayStorage.h"
#include "tests/push/PushFixture.h"
#include "tests/support/LabelsShowing.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

// The push helper: its set-up errors, the installation's channels as the backend ends up holding them,
// the clearing on activation and a push received while active.
class TestBRHelper : public QObject {
    Q_OBJECT

private:
    // Made anew in init and reset in cleanup; tests that need the backend start with
    // REQUIRE_PUSH_BACKEND on it.
    std::unique_ptr<PushFixture> m_fixture;

    // Every check reads this installation, and its installationId is the key of the record read
    // back from the backend.
    static PushInstallation& installation() { return PushInstallation::currentInstallation(); }

    // The channels on the backend once every save asked for so far has ended.
    QStringList channelsOnTheBackend() {
        bool saved = false;
        // The callback sets saved only on success, so a failed save leaves it false and the wait
        // runs its full 10 s.
        installation().saveInBackground([&saved](bool succeeded, const Error&) { saved = succeeded; });
        // On time-out a marker list is returned, so the caller's QCOMPARE fails showing "<not
        // saved>" instead of an empty list that could equal an expected empty one.
        if (!QTest::qWaitFor([&saved] { return saved; }, 10000))
            return {QStringLiteral("<not saved>")};
        QStringList channels;
        // A missing "channels" field gives an empty array and so an empty list; non-string items
        // would come out as empty strings.
        for (const QJsonValue& channel : m_fixture->backend.installation(installation().installationId())
                                             .value(QStringLiteral("channels"))
                                             .toArray())
            channels.append(channel.toString());
        return channels;
    }

private slots:
    void init() { m_fixture = std::make_unique<PushFixture>(); }
    void cleanup() {
        // Alerts from one test are dismissed with button 0, so the next test's
        // visibleAlerts().size() starts from zero.
        for (AlertView* alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0);
        m_fixture.reset();
    }

    // Each row leaves exactly one of the two credentials empty.
    void setUpWithoutCredentialsRaises_data() {
        QTest::addColumn<QString>("applicationId");
        QTest::addColumn<QString>("clientKey");
        QTest::newRow("no application id") << QString() << QStringLiteral("key");
        QTest::newRow("no client key") << QStringLiteral("id") << QString();
    }
    void setUpWithoutCredentialsRaises() {
        QFETCH(QString, applicationId);
        QFETCH(QString, clientKey);
        BRHelper& helper = BRHelper::sharedHelper();
        helper.setApplicationId(applicationId);
        helper.setClientKey(clientKey);
        // Both calls must throw on the same missing credential; the name is "Exception!" for both,
        // but each has its own reason text.
        try {
            helper.setupParse();
            QFAIL("setupParse accepted missing credentials");
        } catch (const BRHelperException& error) {
            QCOMPARE(error.name(), QStringLiteral("Exception!"));
            QCOMPARE(error.reason(), QStringLiteral("Required properties not set"));
        }
        try {
            helper.updateParseKeys();
            QFAIL("updateParseKeys accepted missing credentials");
        } catch (const BRHelperException& error) {
            QCOMPARE(error.name(), QStringLiteral("Exception!"));
            QCOMPARE(error.reason(), QStringLiteral("Application ID and/or client key not set"));
        }
    }

    // The backend outlives the test run and keeps each device token with its first installation.
    static QByteArray newToken() {
        // 32 bytes filled as 8 quint32 words, so 8 × 4 = 32 covers the buffer exactly; a new
        // random token per test keeps it from matching one the backend already keeps.
        QByteArray token(32, '\0');
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(token.data()), 8);
        return token;
    }
    int badgeOnTheBackend() const {
        // toInt(-1) makes a missing or non-integer badge read as -1, which cannot be mistaken for
        // the cleared value 0.
        return m_fixture->backend.installation(installation().installationId())
            .value(QStringLiteral("badge"))
            .toInt(-1);
    }

    void aTokenAppliedTwiceLeavesOneAllOnTheBackend() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        const QByteArray token = newToken();
        // Applying the same token twice must still leave ALL only once, and the backend must hold
        // the token as the hex text of its bytes.
        BRHelper::sharedHelper().applyPushToken(token);
        BRHelper::sharedHelper().applyPushToken(token);
        QCOMPARE(channelsOnTheBackend(), QStringList{QStringLiteral("ALL")});
        QCOMPARE(m_fixture->backend.installation(installation().installationId())
                     .value(QStringLiteral("deviceToken")),
                 QString::fromLatin1(token.toHex()));
    }

    void userChannelsLeaveOutAll() {
        // A fresh installation has no user channels; ALL is left out while the rest keep their
        // order, so {b, ALL, a} gives {b, a}.
        QVERIFY(BRHelper::sharedHelper().userChannels().isEmpty());
        installation().setChannels({QStringLiteral("ALL")});
        QCOMPARE(BRHelper::sharedHelper().userChannels(), QStringList());
        installation().setChannels({QStringLiteral("b"), QStringLiteral("ALL"), QStringLiteral("a")});
        QCOMPARE(BRHelper::sharedHelper().userChannels(),
                 (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    }

    void aNewAliasReplacesTheOldAfterAll() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        BRHelper& helper = BRHelper::sharedHelper();
        // The backend list is expected as ALL, then the personal channels, then the alias.
        helper.setPersonalChannels({QStringLiteral("member")});
        helper.setParseAlias(QStringLiteral("alias91234567"));
        const QStringList withAlias{QStringLiteral("ALL"), QStringLiteral("member"),
                                    QStringLiteral("alias91234567")};
        QCOMPARE(channelsOnTheBackend(), withAlias);

        installation().setChannels(
            {QStringLiteral("ALL")}); // a second setting of the same alias must not restore it
        helper.setParseAlias(QStringLiteral("alias91234567"));
        QCOMPARE(installation().channels(), QStringList{QStringLiteral("ALL")});
        // The full list is put back so the next alias change has an old alias to replace.
        installation().setChannels(withAlias);

        // A different alias replaces the old one in its place, while ALL and member stay as they
        // were.
        helper.setParseAlias(QStringLiteral("alias98765432"));
        QCOMPARE(channelsOnTheBackend(), (QStringList{QStringLiteral("ALL"), QStringLiteral("member"),
                                                      QStringLiteral("alias98765432")}));
        // Cleared so the shared helper does not carry this alias into later tests.
        helper.setParseAlias({});
    }

    void listsHoldingAllAreRefused_data() {
        QTest::addColumn<bool>("personal");
        QTest::addColumn<QStringList>("channels");
        QTest::newRow("channels") << false << QStringList{QStringLiteral("ALL")};
        QTest::newRow("personal channels") << true << QStringList{QStringLiteral("a"), QStringLiteral("ALL")};
    }
    void listsHoldingAllAreRefused() {
        QFETCH(bool, personal);
        QFETCH(QStringList, channels);
        // Set beforehand so the check at the end shows a refused list changed nothing.
        installation().setChannels({QStringLiteral("ALL"), QStringLiteral("kept")});
        try {
            personal ? BRHelper::sharedHelper().setPersonalChannels(channels)
                     : BRHelper::sharedHelper().setChannels(channels);
            QFAIL("a list holding ALL was taken");
        } catch (const BRHelperException& error) {
            // These refusals are named "ParseHelper", unlike the credential errors, and the reason
            // names the offending channel after its prefix.
            QCOMPARE(error.name(), QStringLiteral("ParseHelper"));
            QVERIFY(error.reason().startsWith(QStringLiteral("You cannot manually add system channels: ")));
            QVERIFY(error.reason().contains(QStringLiteral("ALL")));
        }
        QCOMPARE(installation().channels(), (QStringList{QStringLiteral("ALL"), QStringLiteral("kept")}));
    }

    void activationClearsAsConfigured_data() {
        QTest::addColumn<bool>("clearCenter");
        QTest::addColumn<bool>("clearBadge");
        QTest::addColumn<int>("badgeAfter");
        // The badge starts at 5, so it stays 5 only when badge clearing is off; the notification
        // centre ends empty exactly when clearCenter is set.
        QTest::newRow("both") << true << true << 0;
        QTest::newRow("notification centre only") << true << false << 5;
        QTest::newRow("badge only") << false << true << 0;
    }
    void activationClearsAsConfigured() {
        QFETCH(bool, clearCenter);
        QFETCH(bool, clearBadge);
        QFETCH(int, badgeAfter);
        BRHelper::sharedHelper().setShouldClearNotificationCenter(clearCenter);
        BRHelper::sharedHelper().setShouldClearBadgeCount(clearBadge);
        // Starting in Background makes the later switch to Active a real transition.
        Application::shared().setApplicationState(Application::State::Background);
        RemoteNotifications::shared().receive(PushFixture::payload({}));
        // Set after the push arrives, so the starting value is 5 whatever the payload carried.
        Application::shared().setApplicationIconBadgeNumber(5);

        Application::shared().setApplicationState(Application::State::Active);

        QCOMPARE(Application::shared().applicationIconBadgeNumber(), badgeAfter);
        QCOMPARE(RemoteNotifications::shared().deliveredNotifications().isEmpty(), clearCenter);
    }

    void clearingAShownBadgeSetsTheInstallationsBadgeTo0() {
        REQUIRE_PUSH_BACKEND(m_fixture->backend);
        // The token is applied and saved first so the installation exists on the backend before
        // the badge is raised there directly.
        BRHelper::sharedHelper().applyPushToken(newToken());
        QCOMPARE(channelsOnTheBackend(), QStringList{QStringLiteral("ALL")});
        bool raised = false;
        // A direct POST with the same installationId sets the backend's badge to 4, so a later 0
        // there can only come from the clearing.
        PushBackend::shared().send("POST", QStringLiteral("/installations"),
                                   {{QStringLiteral("installationId"), installation().installationId()},
                                    {QStringLiteral("deviceType"), PushInstallation::DeviceType},
                                    {QStringLiteral("badge"), 4}},
                                   [&raised](const PushReply& reply) { raised = reply.succeeded(); });
        QTRY_VERIFY(raised);
        Application::shared().setApplicationState(Application::State::Background);
        Application::shared().setApplicationIconBadgeNumber(4);

        Application::shared().setApplicationState(Application::State::Active);

        QCOMPARE(Application::shared().applicationIconBadgeNumber(), 0);
        // The backend update is asynchronous, so the badge is polled for up to 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(badgeOnTheBackend(), 0, 10000);
    }

    void aPushWhileActiveIsShownAndNeitherRecordedNorCounted() {
        // The payload gets push id p2 and its text, and its aps part is replaced with an alert and
        // a badge of 3.
        QVariantMap payload = PushFixture::payload(QStringLiteral("p2"), QStringLiteral("Ny kupong!"));
        payload[QStringLiteral("aps")] = QVariantMap{{QStringLiteral("alert"), QStringLiteral("Ny kupong!")},
                                                     {QStringLiteral("badge"), 3}};
        BRHelper::sharedHelper().handleRemoteNotificationData(payload);

        // Handled this way the push leaves no pending record, no direct-open array and nothing in
        // the outbox, yet the alert is shown and the aps badge of 3 is applied.
        QVERIFY(!BRPendingPushInfo::allPendingPushInfos());
        QVERIFY(!BRArrayStorage::arrayForKey(QStringLiteral("pushOpensDirectCount")));
        QCOMPARE(PushOutbox::shared().count(), 0);
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QCOMPARE(AlertView::visibleAlerts()[0]->message(), QStringLiteral("Ny kupong!"));
        QCOMPARE(AlertView::visibleAlerts()[0]->title(), QStringLiteral("Korvo Store"));
        QCOMPARE(Application::shared().applicationIconBadgeNumber(), 3);
    }

    void aPushsTextIsShownAsWritten() {
        // Markup and a non-ASCII letter; "as written" means the label shows the text literally
        // rather than rendering the tags.
        const QString marked = QStringLiteral("Bø <b>Torg</b>");
        BRHelper::sharedHelper().handleRemoteNotificationData(
            PushFixture::payload(QStringLiteral("p3"), marked));
        QCOMPARE(AlertView::visibleAlerts().size(), 1);
        QCOMPARE(labelsShowing(marked), QStringList{"QLabel: as written"});
    }
};

// QTEST_MAIN runs each private slot as a test, with init before and cleanup after, and each _data
// slot feeding rows to its test.
QTEST_MAIN(TestBRHelper)
#include "tst_brhelper.moc"
