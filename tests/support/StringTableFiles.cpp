/*
 * Reads a string table file into a JSON object and lists a text's placeholder kinds, each being
 * the one character after a percent sign.
 */
#include "tests/support/StringTableFiles.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

QJsonObject stringTableAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString placeholdersOf(const QString& text) {
    QString kinds;
    // A "%%" is one match, capturing the second "%".
    static const QRegularExpression placeholder(QStringLiteral("%(.)"));
    for (const auto& match : placeholder.globalMatch(text))
        kinds += match.captured(1);
    return kinds;
}
