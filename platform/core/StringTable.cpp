/*
 * Looks up display texts by dotted key in JSON tables built into the resources. The Norwegian
 * table is read on the first call. The English table is read on the first call made while English
 * is the interface language. Both are then kept for the life of the process.
 */
#include "platform/core/StringTable.h"

#include "platform/core/DebugLog.h"
#include "platform/core/InterfaceLanguage.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// An unreadable file or a non-object document yields an empty table, and entries whose value is
// not a string are skipped, so each of these reads as an empty text.
QHash<QString, QString> readTable(const QString& path) {
    QHash<QString, QString> table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        DebugLog::write(
            QStringLiteral("String table %1 is not a JSON object: %2").arg(path, error.errorString()));
        return table;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return table;
}

} // namespace

QString localizedString(const QString& key) {
    static const QHash<QString, QString> norwegian = readTable(QStringLiteral(":/strings/Localizable.json"));
    if (interfaceLanguage() == InterfaceLanguage::English) {
        static const QHash<QString, QString> english =
            readTable(QStringLiteral(":/strings/Localizable.en.json"));
        // A text still missing its English twin is better read in Norwegian than not at all.
        if (const auto text = english.constFind(key); text != english.constEnd())
            return *text;
    }
    // A key missing from both tables yields the empty text.
    return norwegian.value(key);
}

QString okButtonTitle() {
    return localizedString(QStringLiteral("common.ok"));
}

QString cancelButtonTitle() {
    return localizedString(QStringLiteral("common.cancel"));
}
