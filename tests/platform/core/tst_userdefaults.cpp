/*
 * Tests for the UserDefaults key-value store, each run against a Settings.dat file in one
 * temporary directory that is emptied of files before every test. Each value is written through a
 * store, often saved with synchronize(), and then read back either from the same store or from a
 * new UserDefaults opened on the same path, which stands in for an app restart. The tests cover
 * the value types that must survive a restart, conversions between types on typed reads, what
 * happens to damaged files and leftover temporary files, and deferred saving. They also check that
 * only real changes cause a rewrite and that the shared standard store follows the current home
 * directory.
 */
#include "platform/core/DebugLog.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestUserDefaults : public QObject {
    Q_OBJECT

private:
    // One directory for the whole test class; init() deletes the files in it between tests, but
    // subdirectories made by a test are left in place.
    QTemporaryDir m_dir;
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("Settings.dat")); }

    // Saves a store with a text value and the integer 7 that later tests damage or change; a
    // reopened store must still read 7 unless a changed value was synchronized.
    void writeGoodStore() {
        UserDefaults store(settingsPath());
        store.setObject(QStringLiteral("12345"), QStringLiteral("KORVO_IPHONE_USER_ID"));
        store.setInteger(7, QStringLiteral("NewNewsInCache"));
        QVERIFY(store.synchronize());
    }

    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one.
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Truncate makes the file hold exactly the given bytes, even when they are shorter than what
    // the file held before.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // Only top-level files are deleted, so every test starts without a Settings.dat or a
    // Settings.dat.corrupt-* copy left by an earlier test.
    void init() {
        const QDir dir(m_dir.path());
        for (const QString& name : dir.entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
    }

    void valuesKeepTypeAcrossRestart_data() {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text") << QVariant(QStringLiteral("Blåbær 12"));
        QTest::newRow("empty text") << QVariant(QString(""));
        // 9007199254740993 is 2^53 + 1, which a double cannot represent exactly, so this row fails
        // if integers are saved as doubles.
        QTest::newRow("integer") << QVariant(qint64(9007199254740993LL));
        QTest::newRow("real") << QVariant(2.5);
        QTest::newRow("boolean") << QVariant(true);
        // Milliseconds and a UTC time spec are included so that a format that drops either one
        // fails the comparison.
        QTest::newRow("date") << QVariant(QDateTime(QDate(2013, 5, 17), QTime(8, 30, 15, 250), Qt::UTC));
        // Includes a zero byte and 0xff, so the bytes must be saved as binary data and not as
        // text.
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01\xff", 3));
        QTest::newRow("list") << QVariant(QVariantList{1, QStringLiteral("a"), QVariantList{false}});
        QTest::newRow("map") << QVariant(
            QVariantMap{{"DictionaryKeyForVesionNumber", 3},
                        {"DictionaryKeyForImageUrl", QStringLiteral("http://x/y.png")},
                        {"nested", QVariantMap{{"d", QDateTime::fromSecsSinceEpoch(0)}}}});
    }

    void valuesKeepTypeAcrossRestart() {
        QFETCH(QVariant, value);
        {
            UserDefaults store(settingsPath());
            store.setObject(value, QStringLiteral("key"));
            QCOMPARE(store.objectForKey(QStringLiteral("key")), value);
            QVERIFY(store.synchronize());
        }
        const UserDefaults reopened(settingsPath());
        const QVariant read = reopened.objectForKey(QStringLiteral("key"));
        // Compares the type id before the values, because QVariant equality alone could treat,
        // say, an integer and a real as equal.
        QCOMPARE(read.typeId(), value.typeId());
        QCOMPARE(read, value);
    }

    void textListReadsAsList() {
        UserDefaults store(settingsPath());
        store.setObject(QStringList{"a", "b"}, QStringLiteral("CachedNews"));
        QCOMPARE(store.arrayForKey(QStringLiteral("CachedNews")), (QVariantList{"a", "b"}));
    }

    void missingKeyReadsAsNothing() {
        const UserDefaults store(settingsPath());
        const QString key = QStringLiteral("missing");
        // Each typed getter on a missing key returns its empty value: null string, 0, 0.0, false,
        // an invalid date and empty containers.
        QVERIFY(!store.objectForKey(key).isValid());
        QVERIFY(store.stringForKey(key).isNull());
        QCOMPARE(store.integerForKey(key), 0);
        QCOMPARE(store.doubleForKey(key), 0.0);
        QVERIFY(!store.boolForKey(key));
        QVERIFY(!store.dateForKey(key).isValid());
        QVERIFY(store.dataForKey(key).isNull());
        QVERIFY(store.arrayForKey(key).isEmpty());
        QVERIFY(store.dictionaryForKey(key).isEmpty());
    }

    void nullValueRemovesKey() {
        UserDefaults store(settingsPath());
        store.setObject(QStringLiteral("4711"), QStringLiteral("KORVO_IPHONE_POSTCODE"));
        // An invalid QVariant deletes the key; the test then checks that the deletion is also
        // saved by synchronize().
        store.setObject(QVariant(), QStringLiteral("KORVO_IPHONE_POSTCODE"));
        QVERIFY(!store.objectForKey(QStringLiteral("KORVO_IPHONE_POSTCODE")).isValid());
        QVERIFY(store.synchronize());
        QVERIFY(
            !UserDefaults(settingsPath()).objectForKey(QStringLiteral("KORVO_IPHONE_POSTCODE")).isValid());
    }

    void conversions_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<double>("real");
        // Expected results per row: reals truncate toward zero (3.9 gives 3, -2.5 gives -2); text
        // is trimmed and parsed (" 42 " gives 42, "1.5" gives integer 1 and real 1.5); "YES" and
        // "true" are true only as booleans; 1e300 is out of integer range and gives 0 but stays
        // true; dates and lists give zero and false.
        QTest::newRow("real truncates") << QVariant(3.9) << qint64(3) << true << 3.9;
        QTest::newRow("negative real") << QVariant(-2.5) << qint64(-2) << true << -2.5;
        QTest::newRow("true") << QVariant(true) << qint64(1) << true << 1.0;
        QTest::newRow("false") << QVariant(false) << qint64(0) << false << 0.0;
        QTest::newRow("integer text") << QVariant(QStringLiteral(" 42 ")) << qint64(42) << true << 42.0;
        QTest::newRow("real text") << QVariant(QStringLiteral("1.5")) << qint64(1) << true << 1.5;
        QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << qint64(0) << false << 0.0;
        QTest::newRow("YES") << QVariant(QStringLiteral("YES")) << qint64(0) << true << 0.0;
        QTest::newRow("true text") << QVariant(QStringLiteral("true")) << qint64(0) << true << 0.0;
        QTest::newRow("other text") << QVariant(QStringLiteral("abc")) << qint64(0) << false << 0.0;
        QTest::newRow("huge real") << QVariant(1e300) << qint64(0) << true << 1e300;
        QTest::newRow("date") << QVariant(QDateTime::currentDateTime()) << qint64(0) << false << 0.0;
        QTest::newRow("list") << QVariant(QVariantList{1}) << qint64(0) << false << 0.0;
    }

    void conversions() {
        QFETCH(QVariant, stored);
        UserDefaults store(settingsPath());
        store.setObject(stored, QStringLiteral("key"));
        QTEST(store.integerForKey(QStringLiteral("key")), "integer");
        QTEST(store.boolForKey(QStringLiteral("key")), "boolean");
        QTEST(store.doubleForKey(QStringLiteral("key")), "real");
    }

    // A typed getter does not convert text into a date, bytes, a list or a map; it returns the
    // empty value of its type instead.
    void typedReadOfOtherTypeIsEmpty() {
        UserDefaults store(settingsPath());
        store.setObject(QStringLiteral("text"), QStringLiteral("key"));
        QVERIFY(!store.dateForKey(QStringLiteral("key")).isValid());
        QVERIFY(store.dataForKey(QStringLiteral("key")).isEmpty());
        QVERIFY(store.arrayForKey(QStringLiteral("key")).isEmpty());
        QVERIFY(store.dictionaryForKey(QStringLiteral("key")).isEmpty());
    }

    // The change to 8 is never synchronized, so the file still holds 7; the leftover temporary
    // file next to it must be ignored, and nothing may be logged.
    void unsynchronizedChangeAndLeftoverTempFileKeepOldStore() {
        writeGoodStore();
        UserDefaults changed(settingsPath());
        changed.setInteger(8, QStringLiteral("NewNewsInCache"));
        // What a write interrupted before its rename leaves behind.
        writeFile(settingsPath() + QStringLiteral(".aB3xYz"), QByteArray(100, 'x'));

        DebugLog::Capture log;
        const UserDefaults reopened(settingsPath());
        QCOMPARE(reopened.integerForKey(QStringLiteral("NewNewsInCache")), 7);
        QCOMPARE(reopened.stringForKey(QStringLiteral("KORVO_IPHONE_USER_ID")), QStringLiteral("12345"));
        QVERIFY(log.lines().isEmpty());
    }

    void damagedFileStartsEmptyAndIsKeptAside_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated") << 0;
        QTest::newRow("flipped byte") << 1;
        QTest::newRow("not a store") << 2;
        QTest::newRow("empty") << 3;
    }

    // Each kind of damage must leave the store empty and log exactly one line that names the path.
    // The damaged bytes are moved to a single Settings.dat.corrupt-* file unchanged, and
    // Settings.dat itself is removed.
    void damagedFileStartsEmptyAndIsKeptAside() {
        QFETCH(int, damage);
        writeGoodStore();
        QByteArray bytes = readFile(settingsPath());
        // Requires enough bytes that chopping five of them, or flipping one near the end, still
        // leaves a store that is only partly damaged.
        QVERIFY(bytes.size() > 60);
        switch (damage) {
        case 0:
            bytes.chop(5);
            break;
        case 1:
            // XOR with 0x20 flips one bit of the third-last byte; the size stays the same, yet the
            // test expects the store to detect the damage.
            bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x20);
            break;
        case 2:
            bytes = "<plist>not ours</plist>";
            break;
        default:
            bytes.clear();
            break;
        }
        writeFile(settingsPath(), bytes);

        DebugLog::Capture log;
        UserDefaults store(settingsPath());
        QVERIFY(!store.objectForKey(QStringLiteral("KORVO_IPHONE_USER_ID")).isValid());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY2(log.lines().first().contains(settingsPath()), qPrintable(log.lines().first()));

        const QStringList aside = QDir(m_dir.path()).entryList({QStringLiteral("Settings.dat.corrupt-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFile(m_dir.filePath(aside.first())), bytes);
        QVERIFY(!QFile::exists(settingsPath()));

        // The store is usable again afterwards.
        store.setBool(true, QStringLiteral("KORVO_IPHONE_CONFIRMED"));
        QVERIFY(store.synchronize());
        QVERIFY(UserDefaults(settingsPath()).boolForKey(QStringLiteral("KORVO_IPHONE_CONFIRMED")));
    }

    // synchronize() must create the missing directories a/b. When a plain file named blocker sits
    // where a directory is needed, it must return false and log one line.
    void synchronizeCreatesDirectoryAndReportsFailure() {
        UserDefaults nested(m_dir.filePath(QStringLiteral("a/b/Settings.dat")));
        nested.setInteger(1, QStringLiteral("key"));
        QVERIFY(nested.synchronize());
        QCOMPARE(UserDefaults(nested.filePath()).integerForKey(QStringLiteral("key")), 1);

        writeFile(m_dir.filePath(QStringLiteral("blocker")), "a file, not a directory");
        UserDefaults blocked(m_dir.filePath(QStringLiteral("blocker/Settings.dat")));
        blocked.setInteger(1, QStringLiteral("key"));
        DebugLog::Capture log;
        QVERIFY(!blocked.synchronize());
        QCOMPARE(log.lines().size(), 1);
    }

    // synchronizeSoon() only schedules a save: after 100 calls in one pass no file exists yet, and
    // once the event loop runs (QTRY_VERIFY spins it), one save holds all 100 entries.
    void writesAskedForInOneTurnMakeOneWriteAfterIt() {
        UserDefaults store(settingsPath());
        for (int i = 0; i < 100; ++i) {
            store.setObjectInDictionary(i, QString::number(i), QStringLiteral("versions"));
            store.synchronizeSoon();
        }
        QVERIFY(!QFile::exists(settingsPath())); // nothing written inside the turn
        QTRY_VERIFY(QFile::exists(settingsPath()));
        QCOMPARE(UserDefaults(settingsPath()).dictionaryForKey(QStringLiteral("versions")).size(), 100);
    }

    // The store is destroyed before the event loop runs, so the save that was asked for must still
    // happen during destruction.
    void awaitedWriteIsNotLostWhenTheStoreGoes() {
        {
            UserDefaults store(settingsPath());
            store.setObject(QStringLiteral("kept"), QStringLiteral("key"));
            store.synchronizeSoon();
        }
        QCOMPARE(UserDefaults(settingsPath()).stringForKey(QStringLiteral("key")), QStringLiteral("kept"));
    }

    // After a first save, the test overwrites the file with a marker; a second synchronize() must
    // replace the marker only if the value really changed. The same value, or removing something
    // that is absent, counts as no change, but a change of type counts: 7.0 against 7, or 1
    // against true.
    void onlyAChangeIsWritten_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");  // empty: the key itself
        QTest::addColumn<QVariant>("value"); // invalid: removed
        QTest::addColumn<bool>("written");
        QTest::newRow("same text") << "text"
                                   << "" << QVariant("kept") << false;
        QTest::newRow("same integer") << "count"
                                      << "" << QVariant(qint64(7)) << false;
        QTest::newRow("same flag") << "flag"
                                   << "" << QVariant(true) << false;
        QTest::newRow("same entry") << "map"
                                    << "a" << QVariant(1) << false;
        QTest::newRow("missing key removed") << "absent"
                                             << "" << QVariant() << false;
        QTest::newRow("missing entry removed") << "map"
                                               << "z" << QVariant() << false;
        QTest::newRow("other text") << "text"
                                    << "" << QVariant("changed") << true;
        QTest::newRow("integer as real") << "count"
                                         << "" << QVariant(7.0) << true;
        QTest::newRow("flag as number") << "flag"
                                        << "" << QVariant(qint64(1)) << true;
        QTest::newRow("other entry value") << "map"
                                           << "a" << QVariant(2) << true;
        QTest::newRow("new entry") << "map"
                                   << "b" << QVariant(1) << true;
        QTest::newRow("key removed") << "text"
                                     << "" << QVariant() << true;
        QTest::newRow("entry removed") << "map"
                                       << "a" << QVariant() << true;
    }
    void onlyAChangeIsWritten() {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QVariant, value);
        QFETCH(bool, written);
        UserDefaults store(settingsPath());
        store.setObject(QStringLiteral("kept"), QStringLiteral("text"));
        store.setInteger(7, QStringLiteral("count"));
        store.setBool(true, QStringLiteral("flag"));
        store.setObjectInDictionary(1, QStringLiteral("a"), QStringLiteral("map"));
        QVERIFY(store.synchronize());
        writeFile(settingsPath(), "not rewritten"); // replaced by the next write, if there is one

        if (entry.isEmpty())
            store.setObject(value, key);
        else
            store.setObjectInDictionary(value, entry, key);
        QVERIFY(store.synchronize());
        QCOMPARE(readFile(settingsPath()) != "not rewritten", written);
        if (written) {
            const UserDefaults reread(settingsPath());
            const QVariant stored =
                entry.isEmpty() ? reread.objectForKey(key) : reread.dictionaryForKey(key).value(entry);
            QCOMPARE(stored, value);
            // Checks the type too, so a real 7.0 is not read back as the integer 7.
            QCOMPARE(stored.metaType(), value.metaType());
        }
    }

    // setObjectInDictionary replaces a non-map value under the key with a new map; an invalid
    // value removes a single entry; and a map returned earlier does not see later changes.
    void dictionaryEntries() {
        UserDefaults store(settingsPath());
        const QString key = QStringLiteral("map");
        store.setObject(QStringLiteral("not a map"), key);
        store.setObjectInDictionary(1, QStringLiteral("a"), key);
        const QVariantMap before = store.dictionaryForKey(key); // a reader's copy stays as it was read
        store.setObjectInDictionary(2, QStringLiteral("b"), key);
        store.setObjectInDictionary(QVariant(), QStringLiteral("a"), key);
        QCOMPARE(before, (QVariantMap{{QStringLiteral("a"), 1}}));
        QCOMPARE(store.dictionaryForKey(key), (QVariantMap{{QStringLiteral("b"), 2}}));
    }

    // The standard store is expected to sit in the current temporary home. After a reset it
    // reloads from disk, and under a new home it starts without the old key.
    void standardStoreFollowsDocumentsDirectory() {
        TemporaryHome home;
        UserDefaults::standardUserDefaults().setObject(QStringLiteral("x"), QStringLiteral("key"));
        QCOMPARE(UserDefaults::standardUserDefaults().filePath(),
                 home.filePath(QStringLiteral("Settings.dat")));
        QVERIFY(UserDefaults::standardUserDefaults().synchronize());
        UserDefaults::resetStandardUserDefaults();
        QCOMPARE(UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("key")),
                 QStringLiteral("x"));

        TemporaryHome otherHome;
        QVERIFY(!UserDefaults::standardUserDefaults().objectForKey(QStringLiteral("key")).isValid());
    }
};

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
