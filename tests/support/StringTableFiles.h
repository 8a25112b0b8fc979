#pragma once

#include <QJsonObject>
#include <QString>

// A string table as its file holds it (empty when the file cannot be read).
QJsonObject stringTableAt(const QString& path);

// The placeholders of a text in order, e.g. "@d" for a text then a number.
QString placeholdersOf(const QString& text);
