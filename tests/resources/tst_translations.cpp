/*
 * Checks the English side of the app's texts. The English JSON table must give every Norwegian key
 * a non-blank text with the same placeholders, and it must hold no key of its own. lupdate is run
 * on a temporary copy of the Qt catalogue, and untranslatedIn lists any message it leaves without
 * English. The compiled catalogue must also translate samples from layouts and from code. The
 * catalogue checks take the lupdate path, the source directory and the source list from build-time
 * macros.
 */
#include "tests/support/StringTableFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <QXmlStreamReader>

namespace {

// The messages of a catalogue that still wait for their English: "context: source" each.
QStringList untranslatedIn(const QString& catalogue) {
    QFile file(catalogue);
    // An unreadable catalogue yields one entry naming it, so the caller's emptiness check fails.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + catalogue};
    QStringList untranslated;
    QXmlStreamReader reader(&file);
    // These carry over between elements: the last context name and source text apply to the
    // translation that follows them.
    QString context, source;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"name") {
            context = reader.readElementText();
        } else if (reader.name() == u"source") {
            source = reader.readElementText();
        } else if (reader.name() == u"translation") {
            // When the type is unfinished, the text is not read; the reader then steps over it,
            // since only start elements are handled.
            const bool unfinished = reader.attributes().value(QLatin1String("type")) == u"unfinished";
            // An unfinished message and a message with an empty translation both count as
            // untranslated.
            if (unfinished || reader.readElementText().isEmpty())
                untranslated.append(context + QStringLiteral(": ") + source);
        }
    }
    // A malformed catalogue also shows up as an entry, so it cannot pass as empty.
    if (reader.hasError())
        untranslated.append(catalogue + QStringLiteral(": ") + reader.errorString());
    return untranslated;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyKeyHasAnEnglishTwinWithItsPlaceholders_data() {
        QTest::addColumn<QString>("key");
        const QJsonObject norwegian = stringTableAt(QStringLiteral(":/strings/Localizable.json"));
        // An empty table would give no rows and the test would prove nothing, so it fails here.
        QVERIFY(!norwegian.isEmpty());
        for (const QString& key : norwegian.keys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void everyKeyHasAnEnglishTwinWithItsPlaceholders() {
        QFETCH(QString, key);
        const QString norwegian =
            stringTableAt(QStringLiteral(":/strings/Localizable.json")).value(key).toString();
        const QJsonValue english = stringTableAt(QStringLiteral(":/strings/Localizable.en.json")).value(key);
        // The English value must be a string holding more than blanks.
        QVERIFY2(english.isString() && !english.toString().trimmed().isEmpty(), "no English text");
        // The English text must carry the same placeholder letters as the Norwegian, so it can be
        // filled with the same values.
        QCOMPARE(placeholdersOf(english.toString()), placeholdersOf(norwegian));
    }

    void theEnglishTableHasNoKeyOfItsOwn() {
        const QJsonObject norwegian = stringTableAt(QStringLiteral(":/strings/Localizable.json"));
        const QJsonObject english = stringTableAt(QStringLiteral(":/strings/Localizable.en.json"));
        QVERIFY(!english.isEmpty());
        QStringList strays;
        for (const QString& key : english.keys()) {
            // Keys that only the English table holds are gathered and reported together.
            if (!norwegian.contains(key))
                strays.append(key);
        }
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QStringLiteral(", "))));
    }

    // lupdate gathers the texts of the layouts and the code afresh into a copy of the catalogue: a text
    // added or changed since the catalogue was last translated comes out unfinished.
    void everyTextOfTheLayoutsAndCodeIsTranslated() {
        // lupdate rewrites the catalogue it is given, so it works on a copy in a temporary
        // directory and the checked-in file stays as it is.
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString catalogue = work.filePath(QStringLiteral("korvo_en.ts"));
        QVERIFY(
            QFile::copy(QStringLiteral(KORVO_SOURCE_DIR "/resources/translations/korvo_en.ts"), catalogue));
        // No source locations are written, and messages no longer found in the sources are
        // dropped, so a removed text does not count as untranslated.
        QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                              QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"),
                              QStringLiteral("nb_NO"), QStringLiteral("-target-language"),
                              QStringLiteral("en"),
                              // The push backend's scripts beside the app's sources are no texts of the app.
                              QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui")};
        // The build gives the source paths as one colon-separated list.
        arguments += QStringLiteral(KORVO_TRANSLATION_SOURCES).split(QLatin1Char(':'));
        arguments += {QStringLiteral("-ts"), catalogue};
        QProcess lupdate;
        // Relative source paths resolve against the source directory.
        lupdate.setWorkingDirectory(QStringLiteral(KORVO_SOURCE_DIR));
        lupdate.start(QStringLiteral(KORVO_LUPDATE), arguments);
        // A run that does not end within a minute fails with the process error.
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        QCOMPARE(lupdate.exitCode(), 0);
        const QStringList untranslated = untranslatedIn(catalogue);
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("without English: ") + untranslated.join(QStringLiteral(" | "))));
    }

    void theCompiledCatalogueTranslatesLayoutsAndCode_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("norwegian");
        QTest::addColumn<QString>("english");
        QTest::newRow("layout text") << "HomeViewController"
                                     << "Finn butikk"
                                     << "Find a store";
        QTest::newRow("layout accessible name") << "NewsViewController"
                                                << "Lukk"
                                                << "Close";
        QTest::newRow("code text") << "BirthdayViewController"
                                   << "Postnummeret må ha 4 siffer."
                                   << "The postcode must have 4 digits.";
    }
    void theCompiledCatalogueTranslatesLayoutsAndCode() {
        QFETCH(QString, context);
        QFETCH(QString, norwegian);
        QFETCH(QString, english);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral(":/translations/korvo_en.qm")));
        // Looks up the Norwegian source in the context of the class it comes from; a miss returns
        // an empty string and fails the comparison.
        QCOMPARE(catalogue.translate(qPrintable(context), qPrintable(norwegian)), english);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
