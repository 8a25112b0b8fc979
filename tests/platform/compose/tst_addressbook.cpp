/*
 * Tests AddressBook's vCard reading and MessageComposeViewController's sms link. contactsFromVCard
 * turns raw vCard text into Contact values with a name, parallel lists of numbers and labels.
 * phoneLabel maps one TEL property head to a label, and is checked row by row through Qt's
 * data-driven test columns.
 */
#include "platform/compose/AddressBook.h"
#include "platform/compose/MessageComposeViewController.h"

#include <QtTest>

class TestAddressBook : public QObject {
    Q_OBJECT

private slots:
    void readsNamesAndNumbersOfEveryCard() {
        // The input has an escaped comma in FN, a folded line, a TEL between cards, LF-only line
        // endings and a tel: URI value. Unfolding drops the CRLF and the one leading space, so "22
        // 33" + " 44 55" reads back as "22 3344 55".
        const QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;CHARSET=UTF-8:Kari Nordmann\\, jr.\r\n"
                                "TEL;TYPE=CELL:+47 412 34 567\r\nitem1.TEL:22 33\r\n 44 55\r\nEND:VCARD\r\n"
                                "TEL:999\r\n"
                                "BEGIN:VCARD\nFN:Ola\nTEL;VALUE=uri:tel:+4798765432\nEND:VCARD\n";
        const QList<Contact> people = AddressBook::contactsFromVCard(text);
        // The stray TEL:999 sits outside BEGIN/END, so it starts no card and joins none: two
        // contacts.
        QCOMPARE(people.size(), 2);
        QCOMPARE(people[0].name, QStringLiteral("Kari Nordmann, jr."));
        QCOMPARE(people[0].phoneNumbers, QStringList({"+47 412 34 567", "22 3344 55"}));
        QCOMPARE(people[1].phoneNumbers, QStringList({"+4798765432"}));
    }

    // Each row pairs the head before the colon with its expected label, covering comma lists,
    // repeated type parameters, bare vCard 2.1 parameters, quoting and a group prefix. Where a
    // head has several types, the rows fix which one wins: cell over voice, home over voice, work
    // over pref, fax over work.
    void numbersAreLabelledByTheirType_data() {
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("label");
        QTest::newRow("vCard 3 cell") << "TEL;TYPE=CELL"
                                      << "mobil";
        QTest::newRow("types in one list") << "TEL;TYPE=voice,home"
                                           << "hjem";
        QTest::newRow("several type parameters") << "item2.TEL;type=WORK;type=pref"
                                                 << "jobb";
        QTest::newRow("vCard 2.1 bare type") << "TEL;CELL;VOICE"
                                             << "mobil";
        QTest::newRow("quoted vCard 4 types") << "TEL;VALUE=uri;TYPE=\"work,fax\""
                                              << "faks";
        QTest::newRow("pager") << "TEL;TYPE=PAGER"
                               << "personsøker";
        QTest::newRow("no type") << "TEL"
                                 << "telefon";
    }
    void numbersAreLabelledByTheirType() {
        QFETCH(QString, head);
        QTEST(AddressBook::phoneLabel(head), "label");
    }

    void everyNumberOfACardHasItsLabel() {
        const QList<Contact> people = AddressBook::contactsFromVCard(
            "BEGIN:VCARD\nFN:Kari\nTEL;TYPE=HOME:22 33 44 55\nTEL;TYPE=CELL:412 34 567\nEND:VCARD\n");
        QCOMPARE(people.size(), 1);
        // Labels come in the same order as the numbers, one per TEL line.
        QCOMPARE(people[0].phoneLabels, QStringList({"hjem", "mobil"}));
    }

    void smsLinkCarriesTheNumberAndBodyIntact() {
        MessageComposeViewController composer;
        composer.setRecipients({"+47 41234567"});
        // The body holds &, ?, newline and %, each of which must be escaped in the query and come
        // back unchanged when fully decoded.
        composer.setBody(QStringLiteral("Hei & takk?\nKode: 50%"));
        const QUrl link = composer.smsUrl();
        QCOMPARE(link.scheme(), QStringLiteral("sms"));
        QCOMPARE(link.path(), QStringLiteral("+47 41234567"));
        QCOMPARE(QUrlQuery(link).queryItemValue("body", QUrl::FullyDecoded),
                 QStringLiteral("Hei & takk?\nKode: 50%"));
    }
};

QTEST_MAIN(TestAddressBook)
#include "tst_addressbook.moc"
