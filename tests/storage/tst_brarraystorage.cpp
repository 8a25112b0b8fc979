/*
 * Tests BRArrayStorage, which keeps lists of QVariant under a name in the standard UserDefaults.
 * Each test creates its own TestHome, so stored values start empty and do not carry over between
 * tests. The cases cover adding to an unused name, removing every equal element, reading the first
 * element, and archiving a custom type through its QDataStream operators across a reset of the
 * standard defaults. They also cover reading undecodable stored values as no list, and keeping the
 * old list when the new one holds an object that cannot be archived.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "storage/BRArrayStorage.h"
#include "tests/support/TestHome.h"

#include <QDataStream>
#include <QTest>

// A record that archives itself, as the push statistics keep theirs.
struct PendingOpen {
    QString pushId;
    qint64 openedAt = 0;
    // Defaulted equality lets QCOMPARE check a record read back from storage field by field.
    bool operator==(const PendingOpen&) const = default;
};
// Declared as a metatype so it can travel in a QVariant. initTestCase also registers it at run
// time before any test stores one.
Q_DECLARE_METATYPE(PendingOpen)

QDataStream& operator<<(QDataStream& stream, const PendingOpen& open) {
    // Both operators must write and read the fields in the same order, or a reloaded record gets
    // its fields swapped.
    return stream << open.pushId << open.openedAt;
}
QDataStream& operator>>(QDataStream& stream, PendingOpen& open) {
    return stream >> open.pushId >> open.openedAt;
}

// A type without stream operators cannot be archived.
struct Unarchivable {
    // Has no stream operators, so adding it produces the save and load warnings that
    // listWithUnarchivableObjectKeepsTheOldList expects.
    int value = 0;
};
Q_DECLARE_METATYPE(Unarchivable)

class TestBRArrayStorage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<PendingOpen>(); }

    void addToUnusedNameMakesListOfOne() {
        TestHome home;
        // An unused name reads as an empty optional, not as an empty list.
        QVERIFY(!BRArrayStorage::arrayForKey("pushOpensCount"));
        BRArrayStorage::addObject("p1", "pushOpensCount", false);
        QCOMPARE(BRArrayStorage::arrayForKey("pushOpensCount"), QVariantList{"p1"});
    }

    void removeRemovesEveryEqualElement() {
        TestHome home;
        // The list mixes types, so the int 7 has to survive the removal of the strings.
        BRArrayStorage::setArray({"a", "b", "a", 7, "a"}, "list");
        // Every "a" is removed, not just the first, and the remaining elements keep their order.
        BRArrayStorage::removeObject("a", "list", false);
        QCOMPARE(BRArrayStorage::arrayForKey("list"), (QVariantList{"b", 7}));
    }

    void firstObject() {
        TestHome home;
        QVERIFY(!BRArrayStorage::firstObjectForKey("missing").isValid());
        BRArrayStorage::setArray({}, "empty");
        // A stored empty list reads back as an empty list, which is different from the missing
        // name. Both give an invalid first object.
        QCOMPARE(BRArrayStorage::arrayForKey("empty"), QVariantList{});
        QVERIFY(!BRArrayStorage::firstObjectForKey("empty").isValid());
        BRArrayStorage::setArray({"x", "y"}, "two");
        QCOMPARE(BRArrayStorage::firstObjectForKey("two"), QVariant("x"));
    }

    void ownRecordsSurviveSynchronizeAndReopen() {
        TestHome home;
        const PendingOpen first{"push-1", 1700000000};
        const PendingOpen second{"push-2", 1700000100};
        BRArrayStorage::addObject(QVariant::fromValue(first), "PendingPushes", false);
        // Only this add passes true. The first record, added with false, still has to be in the
        // list read after the reset.
        BRArrayStorage::addObject(QVariant::fromValue(second), "PendingPushes", true);
        UserDefaults::resetStandardUserDefaults();

        const QVariantList stored = BRArrayStorage::arrayForKey("PendingPushes").value_or(QVariantList());
        QCOMPARE(stored.size(), 2);
        // Index 1 holds the second record, so each add appends at the end.
        QCOMPARE(stored.at(1).value<PendingOpen>(), second);
        BRArrayStorage::removeObject(QVariant::fromValue(first), "PendingPushes", true);
        UserDefaults::resetStandardUserDefaults();
        // After the first record is removed, the second is the only one left and comes back as the
        // first object.
        QCOMPARE(BRArrayStorage::firstObjectForKey("PendingPushes").value<PendingOpen>(), second);
    }

    void undecodableBytesReadAsNoList_data() {
        QTest::addColumn<QVariant>("stored");
        QByteArray archive;
        {
            TestHome home;
            BRArrayStorage::setArray({"a", "b"}, "list");
            // The archive is made in a TestHome of its own that ends before the rows run, so only
            // its bytes are kept.
            archive = UserDefaults::standardUserDefaults().dataForKey("list");
        }
        // Dropping the last byte gives an archive that starts out valid but ends early.
        QTest::newRow("truncated archive") << QVariant(archive.chopped(1));
        QTest::newRow("foreign bytes") << QVariant(QByteArray("not an archive"));
        // A stored string rather than bytes must also read as no list.
        QTest::newRow("not bytes") << QVariant(QStringLiteral("text"));
    }
    void undecodableBytesReadAsNoList() {
        QFETCH(QVariant, stored);
        TestHome home;
        UserDefaults::standardUserDefaults().setObject(stored, "list");
        QVERIFY(!BRArrayStorage::arrayForKey("list"));
        QVERIFY(!BRArrayStorage::firstObjectForKey("list").isValid());
    }

    void listWithUnarchivableObjectKeepsTheOldList() {
        TestHome home;
        DebugLog::Capture log;
        BRArrayStorage::setArray({"kept"}, "list");
        // Ignoring both warnings keeps the expected save and load failures for Unarchivable from
        // failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unable to save type"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unable to load type"));
        BRArrayStorage::addObject(QVariant::fromValue(Unarchivable{1}), "list", false);
        // The failed add leaves the stored list unchanged, and exactly one line goes to the debug
        // log.
        QCOMPARE(BRArrayStorage::arrayForKey("list"), QVariantList{"kept"});
        QCOMPARE(log.lines(),
                 QStringList{"BRArrayStorage: list \"list\" holds an object that cannot be archived"});
    }
};

QTEST_GUILESS_MAIN(TestBRArrayStorage)
#include "tst_brarraystorage.moc"
