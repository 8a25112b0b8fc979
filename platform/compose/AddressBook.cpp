/*
 * Reads the desktop address book from a vCard file and turns it into Contact records. contacts()
 * loads the file and passes its bytes to contactsFromVCard, which joins folded lines, splits each
 * at its first colon into a property head and a value, and follows BEGIN and END to collect FN and
 * TEL values into the card being read. phoneLabel turns a TEL head's type parameters into a
 * localized label. A missing file quietly gives no contacts; a file that cannot be opened is
 * logged and also gives none.
 */
#include "platform/compose/AddressBook.h"

#include "platform/core/DebugLog.h"
#include "platform/core/Paths.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>

namespace AddressBook {

namespace {

// A long vCard line continues on lines that start with a space or a tab.
QStringList unfoldedLines(const QString& text) {
    QStringList lines;
    // Splitting on '\n' and dropping a trailing '\r' handles both LF and CRLF files. A
    // continuation loses only its first blank, and a continuation with no line before it is kept
    // as a line of its own.
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!lines.isEmpty() && (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))))
            lines.last() += line.mid(1);
        else
            lines.append(line);
    }
    return lines;
}

// "\n" and "\N" become a newline, and any other escaped character, such as "\," or "\;", is kept
// without its backslash. A backslash at the very end is kept as it is.
QString unescaped(const QString& value) {
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value[++i];
            result +=
                (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : next;
        } else {
            result += value[i];
        }
    }
    return result;
}

// "item1.TEL;TYPE=CELL" names the property TEL.
QString propertyName(const QString& head) {
    // Takes the text before the first ';', then the text after the last '.', and uppercases it so
    // that "tel" and "TEL" match.
    QString name = head.section(QLatin1Char(';'), 0, 0);
    name = name.section(QLatin1Char('.'), -1);
    return name.trimmed().toUpper();
}

} // namespace

QString phoneLabel(const QString& head) {
    // Types come as TYPE=A,B parameters, as several TYPE parameters, or bare (vCard 2.1).
    QStringList types;
    // mid(1) skips the property name. section(-1) works with or without '=', so "TYPE=CELL,VOICE"
    // gives CELL and VOICE, and the bare "HOME" gives HOME. Quotes are removed so that TYPE="WORK"
    // matches too.
    for (const QString& parameter : head.split(QLatin1Char(';')).mid(1)) {
        const QString value = parameter.section(QLatin1Char('='), -1).remove(QLatin1Char('"'));
        for (const QString& type : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
            types.append(type.trimmed().toUpper());
    }
    // When several types are given, this order decides: "CELL,FAX" is labelled fax, and
    // "WORK,CELL" is labelled mobile.
    if (types.contains(u"FAX"))
        return localizedString(QStringLiteral("contacts.phone.fax"));
    if (types.contains(u"PAGER"))
        return localizedString(QStringLiteral("contacts.phone.pager"));
    if (types.contains(u"CELL") || types.contains(u"IPHONE"))
        return localizedString(QStringLiteral("contacts.phone.mobile"));
    if (types.contains(u"WORK"))
        return localizedString(QStringLiteral("contacts.phone.work"));
    if (types.contains(u"HOME"))
        return localizedString(QStringLiteral("contacts.phone.home"));
    return localizedString(QStringLiteral("contacts.phone.other"));
}

QString filePath() {
    return QDir(Paths::documentsDirectory()).filePath(QStringLiteral("contacts.vcf"));
}

QList<Contact> contacts() {
    QFile file(filePath());
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        DebugLog::write(
            QStringLiteral("Contacts cannot be read from %1: %2").arg(file.fileName(), file.errorString()));
        return {};
    }
    return contactsFromVCard(file.readAll());
}

QList<Contact> contactsFromVCard(const QByteArray& text) {
    QList<Contact> result;
    bool inCard = false;
    Contact current;
    for (const QString& line : unfoldedLines(QString::fromUtf8(text))) {
        // Lines without a colon are skipped. The split is at the first colon because values such
        // as "tel:+47…" contain more colons.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString name = propertyName(line.left(colon));
        const QString value = line.mid(colon + 1).trimmed();
        // BEGIN starts a fresh card, so a card that never reached END is dropped.
        if (name == u"BEGIN" && value.compare(u"VCARD", Qt::CaseInsensitive) == 0) {
            inCard = true;
            current = Contact();
        } else if (name == u"END" && inCard) {
            inCard = false;
            // A card with neither a name nor a number is left out.
            if (!current.name.isEmpty() || !current.phoneNumbers.isEmpty())
                result.append(current);
        } else if (inCard && name == u"FN") {
            current.name = unescaped(value);
        } else if (inCard && name == u"TEL" && !value.isEmpty()) {
            QString number = value;
            // Removes the URI prefix that vCard 4 numbers carry.
            if (number.startsWith(u"tel:", Qt::CaseInsensitive))
                number = number.mid(4);
            current.phoneNumbers.append(number);
            current.phoneLabels.append(phoneLabel(line.left(colon)));
        }
    }
    return result;
}

} // namespace AddressBook
