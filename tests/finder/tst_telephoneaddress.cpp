/*
 * Checks telephoneAddress against a table of numbers as people write them. Each row pairs the
 * typed text with the tel: address it must give, or with an empty string where no address may come
 * out.
 */
#include "finder/TelephoneAddress.h"

#include <QTest>

class TestTelephoneAddress : public QObject {
    Q_OBJECT

private slots:
    void addressOfTheNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address"); // empty: no address
        QTest::newRow("digit groups") << "32 83 41 50"
                                      << "tel:+4732834150";
        // Bare digits get the same +47 address as the grouped and dashed forms.
        QTest::newRow("digits") << "32834150"
                                << "tel:+4732834150";
        QTest::newRow("dashes") << "32-83-41-50"
                                << "tel:+4732834150";
        QTest::newRow("country code") << "+47 32 83 41 50"
                                      << "tel:+4732834150";
        // A leading 00 is taken as the international prefix and becomes +, so this row and the +47
        // row agree.
        QTest::newRow("international prefix") << "0047 32834150"
                                              << "tel:+4732834150";
        QTest::newRow("non-breaking spaces")
            << QString::fromUtf8("32\u00a083\u00a041\u00a050") << "tel:+4732834150";
        QTest::newRow("another country") << "+46 8 123 456 78"
                                         << "tel:+46812345678";
        // A four-digit number stays as it is, with no country prefix put in front.
        QTest::newRow("short service number") << "1881"
                                              << "tel:1881";
        QTest::newRow("letters") << "32 83 KORVO"
                                 << "";
        // Anything after the digits, here a query part, refuses the whole number rather than
        // passing into the address.
        QTest::newRow("a link's parts") << "32834150?body=x"
                                        << "";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("plus alone") << "+"
                                    << "";
    }
    void addressOfTheNumber() {
        QFETCH(QString, number);
        // A refusal passes only if the result's string form is empty, since QTEST compares that
        // string with the address column.
        QTEST(telephoneAddress(number).toString(), "address");
    }
};

QTEST_APPLESS_MAIN(TestTelephoneAddress)
#include "tst_telephoneaddress.moc"
