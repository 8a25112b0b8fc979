/*
 * Tests how the interface language is chosen from a locale: English locales give English, and
 * every other locale, including C, gives Norwegian. It also checks that the choice reaches the
 * string table, Qt translations, and the default locale used for numbers and dates. cleanup resets
 * the language from a Bokmål locale after every test, so each test starts from Norwegian.
 */
#include "platform/core/InterfaceLanguage.h"
#include "platform/core/StringTable.h"

#include <QCoreApplication>
#include <QtTest>

class TestInterfaceLanguage : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test so that a language set by one test never leaks into the next.
    void cleanup() { useInterfaceLanguageOf(QLocale(QLocale::NorwegianBokmal, QLocale::Norway)); }

    void languageFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<InterfaceLanguage>("language");
        QTest::newRow("British") << "en_GB" << InterfaceLanguage::English;
        QTest::newRow("American") << "en_US" << InterfaceLanguage::English;
        QTest::newRow("Irish") << "en_IE" << InterfaceLanguage::English;
        QTest::newRow("Bokmål") << "nb_NO" << InterfaceLanguage::Norwegian;
        QTest::newRow("Nynorsk") << "nn_NO" << InterfaceLanguage::Norwegian;
        // Languages with no English or Norwegian table, such as German and Swedish, fall back to
        // Norwegian.
        QTest::newRow("German") << "de_DE" << InterfaceLanguage::Norwegian;
        QTest::newRow("Swedish") << "sv_SE" << InterfaceLanguage::Norwegian;
        QTest::newRow("C") << "C" << InterfaceLanguage::Norwegian;
    }
    void languageFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(InterfaceLanguage, language);
        QCOMPARE(interfaceLanguageFor(QLocale(locale)), language);
    }

    // No test before this one calls useInterfaceLanguageOf, so this checks the starting language.
    void nothingChosenMeansNorwegian() {
        QCOMPARE(interfaceLanguage(), InterfaceLanguage::Norwegian);
        QCOMPARE(localizedString(QStringLiteral("common.cancel")), QStringLiteral("Avbryt"));
    }

    void englishReachesTableLayoutsAndCode() {
        useInterfaceLanguageOf(QLocale(QStringLiteral("en_GB")));
        QCOMPARE(localizedString(QStringLiteral("common.cancel")), QStringLiteral("Cancel"));
        QCOMPARE(QCoreApplication::translate("HomeViewController", "Finn butikk"),
                 QStringLiteral("Find a store"));
        // The default QLocale changes too: English writes "." as the decimal point, while German
        // falls back to Norwegian and writes ",".
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));

        useInterfaceLanguageOf(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(localizedString(QStringLiteral("common.cancel")), QStringLiteral("Avbryt"));
        QCOMPARE(QCoreApplication::translate("HomeViewController", "Finn butikk"),
                 QStringLiteral("Finn butikk"));
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }

    // Each English reader keeps the calendar of their own country.
    void datesAndWeeksFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Qt::DayOfWeek>("firstDay");
        QTest::addColumn<QString>("date");
        QTest::newRow("Norwegian") << "nb_NO" << Qt::Monday << "5. mars 2027";
        // A German locale gets the Norwegian date form, not its own.
        QTest::newRow("German reader gets Norwegian") << "de_DE" << Qt::Monday << "5. mars 2027";
        QTest::newRow("British") << "en_GB" << Qt::Monday << "Friday, 5 March 2027";
        // American English starts the week on Sunday and puts the month before the day.
        QTest::newRow("American") << "en_US" << Qt::Sunday << "Friday, March 5, 2027";
    }
    void datesAndWeeksFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(Qt::DayOfWeek, firstDay);
        QFETCH(QString, date);
        useInterfaceLanguageOf(QLocale(locale));
        QCOMPARE(interfaceLocale().firstDayOfWeek(), firstDay);
        // longDate formats with the interface locale, so the expected text follows the row's
        // locale.
        QCOMPARE(longDate(QDate(2027, 3, 5)), date);
    }
};

QTEST_GUILESS_MAIN(TestInterfaceLanguage)
#include "tst_interfacelanguage.moc"
