#pragma once

#include <QString>

// The application's string table in the interface language: the text of a dotted key, or the empty text
// when the key is not in the table.
QString localizedString(const QString& key);

// The button titles the alerts, sheets and forms share.
QString okButtonTitle();
QString cancelButtonTitle();
