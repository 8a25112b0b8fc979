/*
 * Tests Outbox with a receiver the test plays: open builds an Outbox on a JSON file in a temporary
 * directory, whose send callback records each attempt, notes whether the entry was already in the
 * file, and answers with the next queued Outcome or, with none queued, never. Tests read the file
 * directly to see what persisted. The cases cover how an entry ends for each run of answers, the
 * file's permission bits, resending what one run left at the next open in order and under the same
 * ids, a reachability notification cutting a retry pause short, and leaving out unreadable files
 * and entries.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Reachability.h"
#include "push/Outbox.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

// Declared so a QList<Outbox::Outcome> can be a QTest data column.
Q_DECLARE_METATYPE(QList<Outbox::Outcome>)

// The outbox on a receiver the test plays: what is on disk before and after each attempt, retries, drops,
// restarts, and the connection coming back.
class TestOutbox : public QObject {
    Q_OBJECT

private:
    struct Attempt {
        QString id;
        QJsonObject content;
        bool onDisk = false; // whether the entry was in the file when it was handed over
    };

    QTemporaryDir m_dir;
    QList<Attempt> m_attempts;
    QList<Outbox::Outcome> m_answers; // the receiver's answers, in turn; without one it never answers

    QString filePath() const { return m_dir.filePath(QStringLiteral("Outbox.json")); }

    QJsonArray fileEntries() const {
        QFile file(filePath());
        // A missing file or invalid JSON gives an empty array, as does a document that is an
        // object rather than an array.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array()
                                              : QJsonArray();
    }

    std::unique_ptr<Outbox> open() {
        // The last argument maps content to a name, which appears in the log lines ("dropped
        // first").
        return std::make_unique<Outbox>(
            filePath(), QStringLiteral("Test outbox"),
            [this](const QString& id, const QJsonObject& content, const Outbox::Result& result) {
                bool onDisk = false;
                for (const QJsonValue& entry : fileEntries())
                    onDisk = onDisk || entry.toObject().value(QStringLiteral("id")).toString() == id;
                m_attempts.append({id, content, onDisk});
                if (!m_answers.isEmpty())
                    result(m_answers.takeFirst(), {QStringLiteral("Test"), 7, QStringLiteral("no")});
            },
            [](const QJsonObject& content) { return content.value(QStringLiteral("name")).toString(); });
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // The directory lives for the whole run, so the file is removed to give each test an empty
        // outbox.
        QFile::remove(filePath());
        m_attempts.clear();
        m_answers.clear();
    }

    void anEntryEndsAsTheReceiverAnswers_data() {
        QTest::addColumn<QList<Outbox::Outcome>>("answers");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<QString>("logged");
        using O = Outbox::Outcome;
        QTest::newRow("delivered") << QList<O>{O::Delivered} << true << QString();
        // A refusal logs the name, text and code; a first retry logs a pause of 1 s before the
        // next attempt.
        QTest::newRow("refused") << QList<O>{O::Refused} << false << "Test outbox: dropped first: no (7)";
        QTest::newRow("retried, then delivered")
            << QList<O>{O::Retry, O::Delivered} << true
            << "Test outbox: first not delivered (no); next attempt in 1 s";
        QTest::newRow("retried, then refused") << QList<O>{O::Retry, O::Refused} << false << "dropped first";
    }
    void anEntryEndsAsTheReceiverAnswers() {
        QFETCH(QList<Outbox::Outcome>, answers);
        QFETCH(bool, delivered);
        QFETCH(QString, logged);
        m_answers = answers;
        DebugLog::Capture log;
        std::optional<bool> outcome;
        const auto outbox = open();
        // add returns the entry's id, and the completion receives the final outcome once the
        // receiver stops asking for retries.
        const QString id = outbox->add({{QStringLiteral("name"), QStringLiteral("first")}},
                                       [&outcome](bool succeeded, const Error&) { outcome = succeeded; });
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 3000);
        QCOMPARE(*outcome, delivered);
        QCOMPARE(m_attempts.size(), answers.size());
        for (const Attempt& attempt : m_attempts) {
            QCOMPARE(attempt.id, id); // a retry is the same entry to the receiver
            QVERIFY(attempt.onDisk);  // written before it left
            QCOMPARE(attempt.content.value(QStringLiteral("name")).toString(), QStringLiteral("first"));
        }
        // Whatever the outcome, the entry ends gone both from memory and from the file.
        QCOMPARE(outbox->count(), 0);
        QVERIFY(fileEntries().isEmpty());
        if (!logged.isEmpty())
            QVERIFY2(!log.lines().filter(logged).isEmpty(), qPrintable(log.lines().join('\n')));
    }

    void theFileIsTheOwnersOnly() {
        const auto outbox = open();
        outbox->add({{QStringLiteral("name"), QStringLiteral("first")}}, {});
        // Only permission bits are checked: 0600 is read and write for the owner and nothing for
        // others.
        struct stat status {};
        QCOMPARE(stat(QFile::encodeName(filePath()).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);
    }

    // As after a kill -9 while the receiver had it, or before it was sent at all.
    void whatARunLeftGoesOutAtTheNextStartUnderItsId() {
        auto first = open();
        const QString older = first->add({{QStringLiteral("name"), QStringLiteral("first")}}, {});
        const QString newer = first->add({{QStringLiteral("name"), QStringLiteral("second")}}, {});
        // Only the first entry has been handed over; the second waits behind it, and without an
        // answer the first stays unsettled.
        QTRY_COMPARE(m_attempts.size(), 1); // handed over, never answered
        first.reset();

        m_attempts.clear();
        m_answers = {Outbox::Outcome::Delivered, Outbox::Outcome::Delivered};
        const auto next = open();
        // The new outbox loads both entries from the file and sends them oldest first under their
        // original ids.
        QCOMPARE(next->count(), 2);
        QTRY_COMPARE(next->count(), 0);
        QCOMPARE(m_attempts.size(), 2);
        QCOMPARE(m_attempts[0].id, older);
        QCOMPARE(m_attempts[1].id, newer);
        QCOMPARE(m_attempts[1].content.value(QStringLiteral("name")).toString(), QStringLiteral("second"));
    }

    void theConnectionComingBackEndsThePause() {
        m_answers = {Outbox::Outcome::Retry, Outbox::Outcome::Retry, Outbox::Outcome::Delivered};
        const auto outbox = open();
        outbox->add({{QStringLiteral("name"), QStringLiteral("first")}}, {});
        QTRY_COMPARE(m_attempts.size(), 1);
        // 1100 ms covers the 1 s first pause, so the second attempt has happened.
        QTest::qWait(1100);
        QCOMPARE(m_attempts.size(), 2); // now two seconds until the next attempt

        Reachability* monitor = Reachability::reachabilityForInternetConnection(this);
        // The test needs a reachable status to post; without one it is skipped.
        if (monitor->currentReachabilityStatus() == Reachability::NotReachable)
            QSKIP("This machine reports no connection");
        NotificationCenter::defaultCenter().postNotification(kReachabilityChangedNotification,
                                                             QVariant::fromValue<QObject*>(monitor));
        // 500 ms is well below the 2 s pause, so a third attempt within it can only come from the
        // notification.
        QTRY_COMPARE_WITH_TIMEOUT(m_attempts.size(), 3, 500);
        QCOMPARE(outbox->count(), 0);
        delete monitor;
    }

    void unreadableEntriesAreLeftOut_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("logged");
        // Broken JSON and a non-array both lose every entry and log it; an entry without id is
        // dropped silently while the valid one is kept.
        QTest::newRow("not JSON") << QByteArray("{\"id\": ") << 0 << "Test outbox";
        QTest::newRow("not a list") << QByteArray("{\"id\": \"a\"}") << 0 << "its entries are lost";
        QTest::newRow("an entry without id")
            << QByteArray("[{\"name\": \"x\"}, {\"id\": \"b\", \"name\": \"y\"}]") << 1 << QString();
    }
    void unreadableEntriesAreLeftOut() {
        QFETCH(QByteArray, file);
        QFETCH(int, entries);
        QFETCH(QString, logged);
        QFile stored(filePath());
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(file);
        stored.close();
        DebugLog::Capture log;
        const auto outbox = open();
        QCOMPARE(outbox->count(), entries);
        if (!logged.isEmpty())
            QVERIFY(!log.lines().filter(QStringLiteral("its entries are lost")).filter(logged).isEmpty());
    }
};

// Runs every private slot as a test, with init before each.
QTEST_MAIN(TestOutbox)
#include "tst_outbox.moc"
