#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One person of the address book: the name to show, the telephone numbers as written and, for each
// number, what kind of number it is in Norwegian ("mobil", "hjem", "jobb", "faks", "personsøker" or
// "telefon").
struct Contact {
    QString name;
    QStringList phoneNumbers;
    QStringList phoneLabels = {}; // may be left out: every number is then a "telefon"
};

// The desktop's address book: the vCard file "contacts.vcf" in the documents directory, when present.
namespace AddressBook {

QString filePath();
// The people of the file, in file order; nothing when it is missing or unreadable.
QList<Contact> contacts();
// The people of vCard text: the formatted name (FN) and every telephone number (TEL) of each card.
QList<Contact> contactsFromVCard(const QByteArray& text);
// The label of a telephone number whose property is written as the head (e.g. "TEL;TYPE=CELL,VOICE",
// "item1.TEL;type=WORK" or the older "TEL;HOME").
QString phoneLabel(const QString& head);

} // namespace AddressBook
